#include "platform/socket.h"

namespace platform {

// Windows offers no list of a process's sockets (there is no /proc/self/fd), and INDI's
// client library keeps its socket behind its private part: its connection keeps Nagle's
// rule, so a request in several pieces may reach the server some 40 ms later than on Linux.
void SendAtOnce(int /*port*/) {}

}  // namespace platform

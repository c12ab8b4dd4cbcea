// The process's network connections where a library keeps them to itself.
#pragma once

namespace platform {

// Tells this process's TCP connections to `port` on another machine or this one to send
// each piece at once, without waiting to gather more (Nagle's rule off). Connections that
// cannot be found are left as they are.
void SendAtOnce(int port);

}  // namespace platform

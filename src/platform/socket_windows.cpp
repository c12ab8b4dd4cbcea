#include "platform/socket.h"

#include <winsock2.h>
#include <ws2tcpip.h>

namespace platform {

namespace {

// Handles are multiples of 4, given out lowest first: a program's sockets lie far below this
// bound, which a program would pass only with tens of thousands of handles open.
constexpr UINT_PTR kLastHandle = 1 << 18;

int PeerPort(SOCKET s) {
  sockaddr_storage peer{};
  int length = sizeof peer;
  if (::getpeername(s, reinterpret_cast<sockaddr*>(&peer), &length) != 0) return -1;
  if (peer.ss_family == AF_INET) return ntohs(reinterpret_cast<sockaddr_in*>(&peer)->sin_port);
  if (peer.ss_family == AF_INET6) return ntohs(reinterpret_cast<sockaddr_in6*>(&peer)->sin6_port);
  return -1;
}

}  // namespace

// Windows has no /proc/self/fd, but a socket is one of the process's handles: each handle
// value is asked for its peer (anything but a socket answers WSAENOTSOCK), and each TCP
// socket connected to the port is told to send at once.
void SendAtOnce(int port) {
  WSADATA wsa;
  if (::WSAStartup(MAKEWORD(2, 2), &wsa) != 0) return;
  for (UINT_PTR h = 4; h <= kLastHandle; h += 4) {
    const auto s = static_cast<SOCKET>(h);
    if (PeerPort(s) != port) continue;
    int type = 0;
    int typeLength = sizeof type;
    if (::getsockopt(s, SOL_SOCKET, SO_TYPE, reinterpret_cast<char*>(&type), &typeLength) != 0 || type != SOCK_STREAM)
      continue;
    const BOOL on = TRUE;
    ::setsockopt(s, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&on), sizeof on);
  }
  ::WSACleanup();
}

}  // namespace platform

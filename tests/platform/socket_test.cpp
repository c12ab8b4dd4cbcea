// The mount's connection is told to send each request at once although the INDI client
// library keeps its socket to itself: the socket is found among the process's own.
#include "platform/socket.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
using Socket = SOCKET;
#else
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>
using Socket = int;
#endif

namespace {

#ifdef _WIN32
void Close(Socket s) { ::closesocket(s); }
#else
void Close(Socket s) { ::close(s); }
#endif

// A listening socket on this machine's loopback and a connection to it, as a library
// keeping its socket private would hold them.
struct Connection {
  Socket listener, client;
  int port = 0;

  Connection() {
    listener = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener, reinterpret_cast<sockaddr*>(&at), sizeof at);
    ::listen(listener, 1);
    socklen_t length = sizeof at;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&at), &length);
    port = ntohs(at.sin_port);
    client = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    connected = ::connect(client, reinterpret_cast<sockaddr*>(&at), sizeof at) == 0;
  }
  ~Connection() {
    Close(client);
    Close(listener);
  }
  bool SendsAtOnce() const {
    int on = 0;
    socklen_t length = sizeof on;
    ::getsockopt(client, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<char*>(&on), &length);
    return on != 0;
  }
  bool connected = false;
};

TEST(SendAtOnce, FindsTheConnectionToThePortAndNoOther) {
#ifdef _WIN32
  WSADATA wsa;
  ASSERT_EQ(::WSAStartup(MAKEWORD(2, 2), &wsa), 0);
#endif
  {
    Connection mount, other;
    ASSERT_TRUE(mount.connected && other.connected);
    ASSERT_FALSE(mount.SendsAtOnce());
    platform::SendAtOnce(mount.port);
    EXPECT_TRUE(mount.SendsAtOnce());
    EXPECT_FALSE(other.SendsAtOnce());
  }
#ifdef _WIN32
  ::WSACleanup();
#endif
}

}  // namespace

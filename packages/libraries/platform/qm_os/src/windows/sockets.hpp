#pragma once

// Where this system's socket calls differ from the other's.

#include <winsock2.h>
#include <ws2tcpip.h>

#include <span>

#include "qm_os/windows/win32.hpp"

namespace qm::os::sockets {

using Native = SOCKET;
using Length = int;

inline constexpr int send_flags = 0;
inline constexpr int writing_side = SD_SEND;

inline Native open() {
  WSADATA details;
  WSAStartup(MAKEWORD(2, 2), &details);  // Should it fail, so does the next call.
  return WSASocketW(AF_INET, SOCK_STREAM, IPPROTO_TCP, nullptr, 0,
                    WSA_FLAG_OVERLAPPED | WSA_FLAG_NO_HANDLE_INHERIT);
}

/// Without exclusive use, another program could bind the same port and take our connections.
inline Io<> prepare_listener(Native listener) {
  u_long on = 1;
  return check(ioctlsocket(listener, static_cast<long>(FIONBIO), &on) == 0 &&
               setsockopt(listener, SOL_SOCKET, SO_EXCLUSIVEADDRUSE,
                          reinterpret_cast<const char*>(&on), sizeof on) == 0);
}

inline void close(Native socket) { closesocket(socket); }

/// The connection takes over the listener's properties.
inline Native accept(Native listener) { return ::accept(listener, nullptr, nullptr); }

inline int poll(std::span<pollfd> entries, int milliseconds) {
  return WSAPoll(entries.data(), static_cast<ULONG>(entries.size()), milliseconds);
}

/// Whether the call that just failed merely has nothing to give yet.
inline bool should_retry() { return WSAGetLastError() == WSAEWOULDBLOCK; }
/// Whether `accept` failed because the peer had already left.
inline bool peer_left() { return WSAGetLastError() == WSAECONNRESET; }

}  // namespace qm::os::sockets

#pragma once

// Where this system's socket calls differ from the other's.

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <span>

#include "qm_os/error.hpp"

namespace qm::os::sockets {

using Native = int;
using Length = std::size_t;

inline constexpr int send_flags = MSG_NOSIGNAL;
inline constexpr int writing_side = SHUT_WR;

inline Native open() { return ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0); }
inline Io<> prepare_listener(Native) { return {}; }
inline void close(Native socket) { ::close(socket); }

inline Native accept(Native listener) {
  return ::accept4(listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
}

inline int poll(std::span<pollfd> entries, int milliseconds) {
  return ::poll(entries.data(), entries.size(), milliseconds);
}

/// Whether the call that just failed merely has nothing to give yet.
inline bool should_retry() { return errno == EAGAIN || errno == EINTR; }
/// Whether `accept` failed because the peer had already left.
inline bool peer_left() { return errno == ECONNABORTED; }

}  // namespace qm::os::sockets

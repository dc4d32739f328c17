#include "qm_os/socket.hpp"

#include <vector>

#include "sockets.hpp"

namespace qm::os {
namespace {

sockets::Native native(std::intptr_t socket) { return static_cast<sockets::Native>(socket); }

}  // namespace

Io<Socket> Socket::listen_on_loopback() {
  Socket listener{static_cast<std::intptr_t>(sockets::open())};
  if (listener.native_ == none) return last_error();
  const auto socket = native(listener.native_);
  QM_TRY(sockets::prepare_listener(socket));

  sockaddr_in address{.sin_family = AF_INET};
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(socket, SOMAXCONN) != 0) {
    return last_error();
  }
  return listener;
}

Io<> Socket::wait_for_input(std::span<const Socket* const> sockets,
                            std::chrono::milliseconds limit) {
  std::vector<pollfd> entries;
  for (const Socket* socket : sockets) entries.push_back({native(socket->native_), POLLIN});
  if (sockets::poll(entries, static_cast<int>(limit.count())) < 0 && !sockets::should_retry()) {
    return last_error();
  }
  return {};
}

Socket::~Socket() {
  if (native_ != none) sockets::close(native(native_));
}

Io<std::uint16_t> Socket::local_port() const {
  sockaddr_in address{};
  socklen_t size = sizeof address;
  if (::getsockname(native(native_), reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    return last_error();
  }
  return ntohs(address.sin_port);
}

Io<std::optional<Socket>> Socket::accept() {
  Socket connection{static_cast<std::intptr_t>(sockets::accept(native(native_)))};
  if (connection.native_ != none) return connection;
  if (sockets::should_retry() || sockets::peer_left()) return std::nullopt;
  return last_error();
}

Io<std::optional<std::size_t>> Socket::read(std::span<char> buffer) {
  const auto count =
      ::recv(native(native_), buffer.data(), static_cast<sockets::Length>(buffer.size()), 0);
  if (count >= 0) return static_cast<std::size_t>(count);
  if (sockets::should_retry()) return std::nullopt;
  return last_error();
}

Io<> Socket::write(std::string_view bytes) {
  const auto count = ::send(native(native_), bytes.data(),
                            static_cast<sockets::Length>(bytes.size()), sockets::send_flags);
  if (count < 0) return last_error();
  if (count != std::ssize(bytes)) return fail(Error{"the peer is not reading"});
  return {};
}

void Socket::finish_writing() { ::shutdown(native(native_), sockets::writing_side); }

}  // namespace qm::os

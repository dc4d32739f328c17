/*
 * Carries lines of JSON between the script and the host's thread over a loopback socket.
 * WSAAsyncSelect turns arriving data into messages to a hidden window, so orders run on the
 * connecting thread whenever it dispatches messages. Calls and faults go out at once, and so can
 * precede the answer to the order that caused them. connect must succeed before anything is sent
 * or the thread is asked for, because those functions use the shared link unchecked.
 */
#include "link.hpp"

#include <winsock2.h>

#include <array>
#include <cstdlib>

namespace stand_in {
namespace {

constexpr UINT socket_ready = WM_APP;
constexpr UINT abandoned_exit_code = 70;

struct Link {
  SOCKET socket;
  DWORD thread;
  Orders orders;
  // Bytes that do not yet make a whole line, kept for the next read.
  std::string received;
};
Link* link = nullptr;

void send_line(json::Object message) {
  const auto line = json::write(std::move(message)).value() + '\n';
  for (std::string_view rest = line; !rest.empty();) {
    // WSAAsyncSelect has made the socket non-blocking, so select waits for room. The set is
    // rebuilt each round because select changes it.
    fd_set writable{1, {link->socket}};
    select(0, nullptr, &writable, nullptr, nullptr);
    const int count = send(link->socket, rest.data(), static_cast<int>(rest.size()), 0);
    // A full buffer only means another round, and a partial send leaves the rest in `rest`. Other
    // errors drop the line.
    if (count < 0 && WSAGetLastError() != WSAEWOULDBLOCK) return;
    if (count > 0) rest.remove_prefix(static_cast<std::size_t>(count));
  }
}

void carry_out_orders() {
  std::array<char, 4096> buffer;
  // One read per message is enough: Winsock posts FD_READ again if data is left.
  const int count = recv(link->socket, buffer.data(), buffer.size(), 0);
  if (count > 0) link->received.append(buffer.data(), static_cast<std::size_t>(count));

  for (std::size_t end; (end = link->received.find('\n')) != std::string::npos;) {
    const Order order{json::parse(link->received.substr(0, end)).value()};
    // Removed before the order runs, because the order may make the host dispatch messages and so
    // enter this function again, which must not find the same line.
    link->received.erase(0, end + 1);
    auto answer = link->orders.at(order.text("order"))(order);
    send_line({{"id", order.number("id")}, {"answer", std::move(answer)}});
  }
}

LRESULT CALLBACK on_message(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message != socket_ready) return DefWindowProcW(window, message, wparam, lparam);
  if (WSAGETSELECTEVENT(lparam) == FD_CLOSE) {
    // Ends at once, without exit handlers, whatever the host is doing.
    TerminateProcess(GetCurrentProcess(), abandoned_exit_code);
  }
  carry_out_orders();
  return 0;
}

SOCKET dial() {
  const char* port = std::getenv("STAND_IN_WEBVIEW_PORT");
  WSADATA library;
  if (port == nullptr || WSAStartup(MAKEWORD(2, 2), &library) != 0) return INVALID_SOCKET;

  // Not inherited, so a child process of the host cannot keep the connection open after the host
  // has ended.
  const SOCKET socket = WSASocketW(AF_INET, SOCK_STREAM, 0, nullptr, 0,
                                   WSA_FLAG_OVERLAPPED | WSA_FLAG_NO_HANDLE_INHERIT);
  const char yes = 1;
  setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
  sockaddr_in address{.sin_family = AF_INET,
                      .sin_port = htons(static_cast<u_short>(std::atoi(port)))};
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const bool connected =
      ::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  return connected ? socket : INVALID_SOCKET;
}

}  // namespace

std::string Order::text(std::string_view name) const {
  const auto* member = members.find(name);
  return member ? std::get<std::string>(member->content()) : "";
}

std::uint64_t Order::number(std::string_view name) const {
  const auto* member = members.find(name);
  return member ? std::get<std::uint64_t>(member->content()) : 0;
}

bool connect(Orders orders) {
  // A later environment keeps the first connection, and the orders passed with it are dropped.
  if (link != nullptr) return true;
  const SOCKET socket = dial();
  if (socket == INVALID_SOCKET) return false;

  const WNDCLASSW kind{.lpfnWndProc = on_message, .lpszClassName = L"StandInLink"};
  RegisterClassW(&kind);
  // A message-only window, which EnumWindows does not list. Its first messages reach on_message
  // while `link` is still null, so only socket_ready may touch the link there.
  const HWND window = CreateWindowW(kind.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                    nullptr, nullptr);
  link = new Link{socket, GetCurrentThreadId(), std::move(orders)};
  return WSAAsyncSelect(socket, window, socket_ready, FD_READ | FD_CLOSE) == 0;
}

bool on_connected_thread() { return GetCurrentThreadId() == link->thread; }

void tell_call(std::string_view method, json::Array arguments) {
  send_line({{"call", method}, {"with", std::move(arguments)}});
}

void tell_fault(std::string sentence) { send_line({{"fault", std::move(sentence)}}); }

}  // namespace stand_in

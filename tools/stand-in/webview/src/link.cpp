#include "link.hpp"

#include <winsock2.h>

#include <array>
#include <cstdlib>
#include <thread>

#include "qm_core/locked.hpp"

namespace stand_in {
namespace {

constexpr UINT order_arrived = WM_APP;
constexpr UINT abandoned_exit_code = 70;

struct Link {
  SOCKET socket;
  HWND window;
  DWORD thread;
  Orders orders;
  qm::Locked<std::string> received;
};
Link* link = nullptr;  // Never freed: its reader runs until the process ends.

void send_line(json::Object message) {
  const auto line = json::write(std::move(message)).value() + '\n';
  send(link->socket, line.data(), static_cast<int>(line.size()), 0);
}

Order take_order() {
  const auto received = link->received.lock();
  const auto end = received->find('\n');
  Order order{json::parse(std::string_view{*received}.substr(0, end)).value()};
  received->erase(0, end + 1);
  return order;
}

LRESULT CALLBACK on_message(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message != order_arrived) return DefWindowProcW(window, message, wparam, lparam);
  const Order order = take_order();
  send_line({{"id", order.number("id")}, {"answer", link->orders.at(order.text("order"))(order)}});
  return 0;
}

void read_orders() {
  std::array<char, 4096> buffer;
  for (int count; (count = recv(link->socket, buffer.data(), buffer.size(), 0)) > 0;) {
    const std::string_view bytes{buffer.data(), static_cast<std::size_t>(count)};
    link->received.lock()->append(bytes);
    for (const char byte : bytes) {
      if (byte == '\n') PostMessageW(link->window, order_arrived, 0, 0);
    }
  }
  TerminateProcess(GetCurrentProcess(), abandoned_exit_code);
}

SOCKET dial() {
  const char* port = std::getenv("STAND_IN_WEBVIEW_PORT");
  WSADATA library;
  if (port == nullptr || WSAStartup(MAKEWORD(2, 2), &library) != 0) return INVALID_SOCKET;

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
  if (link != nullptr) return true;
  const SOCKET socket = dial();
  if (socket == INVALID_SOCKET) return false;

  const WNDCLASSW kind{.lpfnWndProc = on_message, .lpszClassName = L"StandInLink"};
  RegisterClassW(&kind);
  const HWND window = CreateWindowW(kind.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                    nullptr, nullptr);
  link = new Link{socket, window, GetCurrentThreadId(), std::move(orders)};
  std::thread{read_orders}.detach();
  return true;
}

bool on_connected_thread() { return GetCurrentThreadId() == link->thread; }

void tell_call(std::string_view method, json::Array arguments) {
  send_line({{"call", method}, {"with", std::move(arguments)}});
}

void tell_fault(std::string sentence) { send_line({{"fault", std::move(sentence)}}); }

}  // namespace stand_in

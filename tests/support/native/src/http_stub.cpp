/*
 * Serves HTTP from a single thread that polls the listener and every open connection. Bytes gather
 * per connection until a whole request is there, which is then recorded and handed to the handler,
 * whose answer is written back as it stands. Handlers therefore run one at a time, and a slow one
 * holds up every connection.
 */
#include "test_support/http_stub.hpp"

#include <array>
#include <list>

namespace qm::test {
namespace {

/// Takes a request from the front of `bytes`, if the whole of it is there.
std::optional<HttpStub::Request> take_request(std::string& bytes) {
  const auto blank_line = bytes.find("\r\n\r\n");
  if (blank_line == bytes.npos) return std::nullopt;
  HttpStub::Request request{.call = bytes.substr(0, bytes.find(" HTTP/")),
                            .head = bytes.substr(0, blank_line + 4)};
  // The leading zero makes a missing header read as 0, while "12" becomes "012" and is still 12.
  const std::size_t length = std::stoul('0' + request.header("Content-Length"));
  if (bytes.size() < request.head.size() + length) return std::nullopt;
  request.body = bytes.substr(request.head.size(), length);
  // Bytes after this request belong to the next one and stay.
  bytes.erase(0, request.head.size() + length);
  return request;
}

}  // namespace

struct HttpStub::Connection {
  os::Socket socket;
  int number;
  std::string received;
};

std::string HttpStub::Request::header(std::string_view name) const {
  // Starting with the line break keeps the name from matching inside another header's name or
  // value.
  const auto label = fmt::format("\r\n{}: ", name);
  const auto found = head.find(label);
  if (found == head.npos) return "";
  const auto start = found + label.size();
  return head.substr(start, head.find('\r', start) - start);
}

std::string HttpStub::answer(int status, std::string_view body, std::string_view headers) {
  return fmt::format("HTTP/1.1 {} Status\r\nContent-Length: {}\r\n{}\r\n{}", status, body.size(),
                     headers, body);
}

// The thread is the last member, so all that run() uses exists before it starts.
HttpStub::HttpStub(Handler handler)
    : handler_{std::move(handler)},
      listener_{os::Socket::listen_on_loopback().value()},
      origin_{fmt::format("http://127.0.0.1:{}", listener_.local_port().value())},
      thread_{[this](const std::stop_token& stop) { run(stop); }} {}

void HttpStub::run(const std::stop_token& stop) {
  std::list<Connection> connections;
  for (int count = 0; !stop.stop_requested();) {
    std::vector<const os::Socket*> sockets{&listener_};
    for (const auto& connection : connections) sockets.push_back(&connection.socket);
    // The short wait lets the loop notice a stop request when nothing arrives.
    os::Socket::wait_for_input(sockets, std::chrono::milliseconds{10}).value();
    if (auto socket = listener_.accept().value())
      connections.push_back({*std::move(socket), ++count});
    connections.remove_if([&](Connection& connection) { return !serve(connection); });
  }
}

bool HttpStub::serve(Connection& connection) {
  std::array<char, 4096> buffer;
  const auto read = connection.socket.read(buffer);
  if (!read || *read == 0U) return false;
  // A read with nothing there yet adds no bytes but still goes on, so a second request that came
  // along with the first is answered on the next round.
  connection.received.append(buffer.data(), read->value_or(0));

  auto request = take_request(connection.received);
  if (!request) return true;
  request->connection = connection.number;
  requests_.lock()->push_back(*request);
  const auto bytes = handler_(*request);
  return connection.socket.write(bytes) && !bytes.contains("Connection: close");
}

}  // namespace qm::test

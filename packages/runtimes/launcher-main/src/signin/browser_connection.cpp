#include "signin/browser_connection.hpp"

#include <array>

#include "qm_core/text.hpp"

namespace waypost {
namespace {

using namespace std::chrono_literals;

constexpr std::size_t line_limit = 8192;
constexpr auto read_timeout = 5s;
constexpr auto farewell_timeout = 1s;

}  // namespace

os::Io<std::optional<crypto::Secret>> BrowserConnection::poll_request_line(SteadyTime now) {
  // Grown once, to the line's greatest length, and never outgrown.
  const auto start = received_.size();
  received_.resize(line_limit);
  const auto read = socket_.read(std::span{received_}.subspan(start));
  received_.resize(start + (read && *read ? **read : 0));
  if (start == 0 && (!read || *read == 0U)) {
    finished_ = true;
    return std::nullopt;
  }
  QM_ASSIGN(const auto count, read);
  if (!count) {
    if (deadline_ && now >= *deadline_) return fail(os::Error{"the request timed out"});
    return std::nullopt;
  }

  deadline_ = now + read_timeout;
  const auto end = received_.find('\n');
  if (end == received_.npos && *count > 0 && received_.size() < line_limit) return std::nullopt;

  crypto::Secret line{received_.substr(0, end)};
  if (!is_valid_utf8(line.reveal())) return fail(os::Error{"the request is not valid UTF-8"});
  return line;
}

os::Io<> BrowserConnection::respond(std::string_view status, std::string_view page) {
  finished_ = true;
  QM_TRY(socket_.write(
      fmt::format("HTTP/1.1 {}\r\n"
                  "Content-Type: text/html; charset=utf-8\r\n"
                  "Content-Length: {}\r\n"
                  "Content-Security-Policy: default-src 'none'; style-src 'unsafe-inline'\r\n"
                  "Referrer-Policy: no-referrer\r\n"
                  "Cache-Control: no-store\r\n"
                  "Connection: close\r\n"
                  "\r\n"
                  "{}",
                  status, page.size(), page)));
  socket_.finish_writing();
  discard_input();
  return {};
}

// Closing a socket with unread bytes resets the connection, and the browser would show an error in
// place of the page. It closes its end as soon as it has the page.
void BrowserConnection::discard_input() {
  const Clock& clock = Clock::system();
  std::array<char, line_limit> buffer;
  for (const auto deadline = clock.steady_now() + farewell_timeout;
       clock.steady_now() < deadline;) {
    if (!os::Socket::wait_for_input(std::array{&std::as_const(socket_)}, 100ms)) return;
    if (const auto read = socket_.read(buffer); !read || *read == 0U) return;
  }
}

}  // namespace waypost

/*
 * Runs the loopback server that receives the sign-in redirect. `await_callback` loops until its
 * deadline: `watch` sleeps until a socket has input and accepts at most one connection, then
 * `serve` polls each open connection, and finished ones are dropped. A request whose path, state
 * or issuer does not match is answered and the loop goes on. One that matches ends the loop, with
 * the code or with an error.
 */
#include "signin/listener.hpp"

#include <functional>
#include <list>
#include <vector>

#include "qm_core/match.hpp"
#include "qm_core/text.hpp"
#include "signin/browser_connection.hpp"
#include "signin/callback_query.hpp"

namespace waypost {
namespace {

using Connections = std::list<BrowserConnection>;
template <class T>
using Listened = Result<T, SignInListenerError>;

// A pass without input takes about this long, so the deadline is looked at even if no browser
// connects.
constexpr std::chrono::milliseconds poll_interval{100};
constexpr std::size_t connection_limit = 32;

// The arguments go into the HTML as they are, without escaping, so pass only fixed text.
std::string page(std::string_view colour, std::string_view heading, std::string_view advice) {
  return fmt::format(
      "<!doctype html><meta charset=utf-8><title>Marrowby’s Waypost</title>"
      R"(<body style="background:#0b1416;color:{};font:16px Georgia,serif;text-align:center;)"
      R"(padding-top:20vh"><h1>{}</h1><p style="color:#c9c2ae">{}</p>)",
      colour, heading, advice);
}

std::string success_page() {
  return page("#f2d27a", "Return to the launcher",
              "You can close this tab and return to Marrowby’s Waypost.");
}

std::string failure_page() {
  return page("#e88", "Sign-in did not finish", "Return to the launcher and try again.");
}

/// The query of a GET request for the callback.
std::optional<CallbackQuery> callback_query(std::string_view request_line) {
  // This must stay in step with the path in `redirect_uri`. The "?" belongs to it, so "/callback"
  // without a query is refused as well.
  constexpr std::string_view prefix = "/callback?";
  // The line was cut at "\n" and may still end in "\r", which is therefore a separator too.
  // Adjacent separators leave empty words, which are erased so that the target is always the
  // second word.
  auto words = split(request_line, " \t\v\f\r");
  std::erase(words, "");
  if (words.size() < 2 || words[0] != "GET" || !words[1].starts_with(prefix)) return std::nullopt;
  return parse_callback_query(words[1].substr(prefix.size()));
}

bool holds(const CallbackQuery& query, const std::string& key, std::string_view value) {
  const auto found = query.find(key);
  return found != query.end() && found->second.reveal() == value;
}

/// Gives the code, or nothing if the wait goes on.
Listened<std::optional<crypto::Secret>> serve(BrowserConnection& connection,
                                              ExpectedCallback expected, SteadyTime now) {
  QM_ASSIGN(const auto line, connection.poll_request_line(now));
  // Either the line is still incomplete, or the browser closed the connection unused. In the
  // second case `is_finished` is set, and the loop drops it.
  if (!line) return std::nullopt;

  const auto query = callback_query(line->reveal());
  if (!query) {
    QM_TRY(connection.respond("404 Not Found", ""));
    return std::nullopt;
  }
  // State and issuer are checked before the error or the code is looked at, so a callback that
  // belongs to another sign-in cannot end the wait, not even by reporting an error.
  if (!holds(*query, "state", expected.state) || !holds(*query, "iss", expected.issuer)) {
    QM_TRY(connection.respond("400 Bad Request", failure_page()));
    return std::nullopt;
  }

  auto code = read_callback_result(*query);
  // The page goes out before the result is returned, since returning ends the wait and closes the
  // connection.
  QM_TRY(connection.respond("200 OK", code ? success_page() : failure_page()));
  if (!code) return fail(SignInListenerError::Failed{code.error()});
  return *std::move(code);
}

/// Waits a moment for anything to happen, and takes on a new connection if there is one.
os::Io<> watch(os::Socket& listener, Connections& connections) {
  std::vector<const os::Socket*> sockets{&listener};
  for (const auto& connection : connections) sockets.push_back(&connection.socket());
  QM_TRY(os::Socket::wait_for_input(sockets, poll_interval));

  QM_ASSIGN(auto accepted, listener.accept());
  if (accepted) connections.emplace_back(*std::move(accepted));
  // New connections join at the back, so a 33rd pushes out the oldest, even if its request is
  // still under way.
  if (connections.size() > connection_limit) connections.pop_front();
  return {};
}

}  // namespace

std::string SignInListenerError::fmt() const {
  return match<std::string>(
      cause, [](const Io& error) { return fmt::format("the sign-in listener failed: {}", error); },
      [](TimedOut) { return "sign-in timed out; try again"; },
      [](const Failed& failed) {
        return fmt::format("sign-in did not finish ({})", failed.reason);
      });
}

std::string CallbackListener::redirect_uri() const {
  return fmt::format("http://127.0.0.1:{}/callback", port);
}

os::Io<CallbackListener> bind_callback_listener() {
  QM_ASSIGN(auto socket, os::Socket::listen_on_loopback());
  // The port is read back from the bound socket, so the redirect address is known only from here
  // on.
  QM_ASSIGN(const auto port, socket.local_port());
  return CallbackListener{std::move(socket), port};
}

// Connections are watched side by side, so that one which the browser keeps in reserve does not
// hold up the one that carries the callback.
Listened<crypto::Secret> await_callback(CallbackListener& listener, ExpectedCallback expected,
                                        std::chrono::milliseconds wait_time) {
  const Clock& clock = Clock::system();
  Connections connections;
  for (const auto deadline = clock.steady_now() + wait_time; clock.steady_now() < deadline;) {
    QM_TRY(watch(listener.socket, connections));
    for (auto& connection : connections) {
      // The time is read anew for each connection, because answering an earlier one may have taken
      // a while.
      QM_ASSIGN(auto code, serve(connection, expected, clock.steady_now()));
      if (code) return *std::move(code);
    }
    // Removal waits until the loop is over, as it would invalidate the loop's iterator. It must
    // happen before the next pass, so that an answered connection is not polled again.
    connections.remove_if(std::mem_fn(&BrowserConnection::is_finished));
  }
  return fail(SignInListenerError::TimedOut{});
}

}  // namespace waypost

/*
 * Sends HTTP requests through libcurl handles that are pooled for the sake of their open
 * connections. A send checks the request's texts, takes an idle handle or makes one, sets the
 * agent's and the request's options on it, lets a Receiver run the transfer, and puts the handle
 * back. Copies of an Agent share the pool and the options; the options are const, so only the pool
 * needs a lock.
 */
#include <algorithm>
#include <new>

#include "http/easy.hpp"
#include "http/receiver.hpp"
#include "http/trust.hpp"
#include "qm_core/locked.hpp"
#include "qm_core/text.hpp"
#include "qm_crypto/secret.hpp"
#include "qm_net/http.hpp"

namespace qm::net {
namespace {

using HeaderList = Owned<curl_slist, curl_slist_free_all>;

Easy new_easy() {
  // A static local is initialised once even when threads race for it, so libcurl's global start-up
  // runs a single time, before the first handle.
  static const CURLcode started = curl_global_init(CURL_GLOBAL_DEFAULT);
  Easy easy{started == CURLE_OK ? curl_easy_init() : nullptr};
  if (!easy) throw std::runtime_error{"libcurl did not start"};
  return easy;
}

// A token comes from outside. With a line break in it, it would write headers of its own.
Result<void, HttpError> check_texts(const Request& request) {
  const auto has_control = [](std::string_view text) {
    // As a signed char, a byte from 0x80 up, such as those of UTF-8 text, would be negative and
    // pass for a control character.
    return std::ranges::any_of(text, [](unsigned char c) { return c < 0x20 || c == 0x7F; });
  };
  if (has_control(request.url)) return fail(HttpError{HttpError::Kind::transport, "invalid URL"});
  for (const auto& [name, value] : request.headers) {
    if (has_control(name) || has_control(value)) {
      // The message names the header but leaves out its value, which may be a token.
      return fail(HttpError{HttpError::Kind::transport, fmt::format("invalid {} header", name)});
    }
  }
  return {};
}

HeaderList list_headers(const Request& request) {
  HeaderList list;
  const auto append = [&](const std::string& line) {
    curl_slist* head = curl_slist_append(list.get(), line.c_str());
    if (!head) throw std::bad_alloc{};
    // Appending to an empty list returns a new head, and later calls return the same one.
    // Resetting to that same head would free the list still in use, so it is stored only once.
    if (!list) list.reset(head);
  };
  for (const auto& [name, value] : request.headers) {
    // Wiped, since a value may be a token. libcurl keeps a copy of its own.
    std::string line = concatenate({name, ": ", value});
    append(line);
    crypto::wipe(line);
  }
  // A name without a value keeps libcurl from adding that header itself.
  append("Expect:");
  append("Content-Type:");
  return list;
}

void configure_agent(CURL* easy, const AgentOptions& options) {
  set_option(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  set_option(easy, CURLOPT_HTTP_VERSION, long{CURL_HTTP_VERSION_1_1});
  // Keeps libcurl from using signals for its timeouts, which would not be sound with requests on
  // several threads.
  set_option(easy, CURLOPT_NOSIGNAL, 1L);
  // libcurl takes 0 to mean no time limit at all.
  set_option(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(options.timeout.count()));
  set_option(easy, CURLOPT_USERAGENT,
             options.user_agent.empty() ? "libcurl/" LIBCURL_VERSION : options.user_agent.c_str());
  // Empty texts, unlike none, keep libcurl from looking at the environment.
  set_option(easy, CURLOPT_PROXY, options.proxy ? options.proxy->address.c_str() : "");
  set_option(easy, CURLOPT_NOPROXY, options.proxy ? options.proxy->bypass.c_str() : "");
  configure_trust(easy, options);
}

void configure_request(CURL* easy, const Request& request, const HeaderList& headers) {
  set_option(easy, CURLOPT_URL, request.url.c_str());
  set_option(easy, CURLOPT_HTTPHEADER, headers.get());
  switch (request.method) {
    case Method::get: break;
    case Method::post:
      // The body is a view without a terminating zero, so libcurl must be told its size. It does
      // not copy the body either, which must stay alive until the transfer ends.
      set_option(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
      // An empty view may hold a null pointer, which would make libcurl ask a read callback for
      // the body.
      set_option(easy, CURLOPT_POSTFIELDS, request.body.empty() ? "" : request.body.data());
      break;
    case Method::delete_: set_option(easy, CURLOPT_CUSTOMREQUEST, "DELETE"); break;
  }
}

}  // namespace

Header bearer(std::string_view token) { return {"Authorization", concatenate({"Bearer ", token})}; }

std::optional<std::string_view> Response::header(std::string_view name) const {
  for (const Header& header : headers) {
    if (equal_ignoring_case(header.name, name)) return header.value;
  }
  return std::nullopt;
}

struct Agent::Shared {
  const AgentOptions options;
  Locked<std::vector<Easy>> idle;

  /// The handle used last, whose connection is the likeliest to be open still.
  Easy take_easy() {
    // The lock covers only the taking of a handle, not the transfer, so requests run side by side.
    // The pool grows to as many handles as were ever in use at once.
    const auto handles = idle.lock();
    if (handles->empty()) return new_easy();
    Easy easy = std::move(handles->back());
    handles->pop_back();
    return easy;
  }
};

Agent::Agent(AgentOptions options) : shared_{new Shared{std::move(options)}} {}

const AgentOptions& Agent::options() const { return shared_->options; }

Result<Response, HttpError> Agent::send(const Request& request) const {
  QM_TRY(check_texts(request));
  // libcurl keeps a pointer to this list, not a copy, so it has to live until the transfer is
  // over.
  const HeaderList headers = list_headers(request);
  Easy easy = shared_->take_easy();
  configure_agent(easy.get(), options());
  configure_request(easy.get(), request, headers);
  auto answer = Receiver{easy.get(), request, options().error_statuses}.receive();
  // A handle goes back after a failed transfer too. If an exception leaves this function earlier,
  // the handle is freed instead, along with its connections.
  shared_->idle.lock()->push_back(std::move(easy));
  return answer;
}

}  // namespace qm::net

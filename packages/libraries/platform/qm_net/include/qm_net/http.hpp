#pragma once

// A blocking HTTP/1.1 client. It always checks certificates and host names, and it never follows a
// redirect: a 3xx answer is handed back like any other.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qm_core/result.hpp"
#include "qm_net/proxy.hpp"

namespace qm::net {

struct Header {
  std::string name;
  std::string value;
};

/// "Authorization: Bearer {token}", in a buffer of its size, for a caller who wipes it.
[[nodiscard]] Header bearer(std::string_view token);

enum class Method { get, post, delete_ };

/// Hears of each piece of a 2xx answer's body: its length, and the whole length if that is known.
using Progress = std::function<void(std::size_t chunk, std::optional<std::uint64_t> total)>;

struct Request {
  Method method = Method::get;
  std::string url;
  std::vector<Header> headers;
  std::string_view body;  ///< Of a POST.
  /// The longest answer body that is accepted. Without a limit the body is not read at all.
  std::optional<std::size_t> body_limit;
  Progress progress;
};

struct Response {
  std::uint16_t status = 0;
  std::vector<Header> headers;
  std::string body;

  [[nodiscard]] bool is_success() const { return status >= 200 && status <= 299; }
  /// The first value of that name, whatever its letter case.
  [[nodiscard]] std::optional<std::string_view> header(std::string_view name) const;
};

struct HttpError {
  enum class Kind {
    transport,  ///< No answer arrived.
    status,     ///< The answer had an error status.
    body,       ///< The answer began, but its body broke off, took too long or passed the limit.
  };

  Kind kind;
  std::string message;
  std::uint16_t status = 0;  ///< For `Kind::status`.

  [[nodiscard]] std::string fmt() const { return message; }
};

/// What becomes of an answer with a status from 400 to 599.
enum class ErrorStatuses { are_errors, are_answers };

enum class Roots {
  built_in,  ///< The list compiled into the program.
  system,    ///< The system's certificate store.
};

struct AgentOptions {
  /// For one request, from looking up the host to the last byte of the body.
  std::chrono::milliseconds timeout = std::chrono::seconds{60};
  /// Empty for the HTTP library's own name.
  std::string user_agent;
  ErrorStatuses error_statuses = ErrorStatuses::are_errors;
  Roots roots = Roots::built_in;
  /// PEM certificates to trust besides `roots`.
  std::string extra_root;
  /// With none, every connection is direct, whatever the environment says.
  std::optional<Proxy> proxy;
};

/// Sends requests, from any number of threads at once, and keeps their connections for the next.
/// Copies share those connections.
class Agent {
 public:
  explicit Agent(AgentOptions options = {});

  [[nodiscard]] Result<Response, HttpError> send(const Request& request) const;

  [[nodiscard]] const AgentOptions& options() const;

 private:
  struct Shared;
  std::shared_ptr<Shared> shared_;
};

}  // namespace qm::net

#pragma once

// The service's account calls. Each blocks, takes no lock and never retries.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "build_settings.hpp"
#include "names.hpp"
#include "qm_core/json_read.hpp"
#include "qm_net/http.hpp"
#include "qm_release/tier.hpp"

namespace waypost {

class LauncherState;

struct User {
  std::string id;
  std::string name;
  std::optional<std::string> image;

  [[nodiscard]] json::Value serialize() const;
  [[nodiscard]] static json::Read<User> deserialize(const json::Value& value);
};

struct Account {
  User user;
  release::Tier tier = release::Tier::free;
  bool beta = false;

  [[nodiscard]] json::Value serialize() const;
  [[nodiscard]] static json::Read<Account> deserialize(const json::Value& value);
};

/// The failure of any call to the service. Its text is for the player.
struct ApiError {
  struct Unreachable {
    std::string reason;
  };
  struct Status {
    std::uint16_t code;
  };
  struct Unexpected {
    std::string reason;
  };

  std::variant<Unreachable, Status, Unexpected> cause;

  /// `Status` for an error status, and `Unreachable` for anything else.
  [[nodiscard]] static ApiError from_transport(const net::HttpError& error);
  /// For an answer that was to be a JSON document: a body that cannot be read is `Unexpected`.
  [[nodiscard]] static ApiError from_document_transport(const net::HttpError& error);
  [[nodiscard]] static ApiError unexpected(std::string reason);

  [[nodiscard]] std::string fmt() const;
};

template <class T = void>
using ApiResult = Result<T, ApiError>;

/// The longest JSON document that the service may send.
inline constexpr std::size_t document_limit = 10 * 1024 * 1024;

/// The service's origin, without any trailing "/".
[[nodiscard]] std::string api_base_url(const Trust& trust);

/// The agent that all calls to the API share. It takes its proxy from the environment now.
[[nodiscard]] net::Agent api_agent(const Trust& trust);

/// No account means that the service does not accept the token.
[[nodiscard]] ApiResult<std::optional<Account>> fetch_account(const LauncherState& launcher,
                                                              std::string_view token);

/// Shares `journal` as the player's recording, with its members in the order that it has them.
/// With none, withdraws the shared one.
[[nodiscard]] ApiResult<> send_recording(const LauncherState& launcher, std::string_view token,
                                         const std::optional<json::Value>& journal);

[[nodiscard]] ApiResult<> revoke_session(const LauncherState& launcher, std::string_view token);

}  // namespace waypost

#pragma once

#include <functional>
#include <string>
#include <utility>

#include "qm_core/json.hpp"
#include "qm_shell/app_handle.hpp"

namespace qm::shell {

/// Answers one call exactly once, from any thread. A responder that is destroyed unused rejects
/// its call, so the page never waits for ever.
class Responder {
 public:
  using Deliver = std::function<void(Result<json::Value>)>;

  explicit Responder(Deliver deliver) : deliver_{std::move(deliver)} {}
  Responder(Responder&& other) noexcept : deliver_{std::exchange(other.deliver_, nullptr)} {}
  Responder& operator=(Responder&&) = delete;
  ~Responder();

  /// Resolves the call with the value, or rejects it with the sentence. A value that cannot be
  /// written as JSON rejects it with the writer's sentence. A second answer is ignored.
  void answer(Result<json::Value> outcome);

 private:
  Deliver deliver_;
};

/// One call from the page.
struct CommandRequest {
  std::string name;
  json::Value arguments;  ///< Always an object.
  AppHandle app;
  Responder responder;
};

/// Runs on the main thread, so it must not wait for the work. It moves the request away and
/// returns true, or leaves it alone and returns false, which rejects the call as not found.
using CommandHandler = std::function<bool(CommandRequest&)>;

}  // namespace qm::shell

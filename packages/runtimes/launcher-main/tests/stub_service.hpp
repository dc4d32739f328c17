#pragma once

#include <atomic>
#include <map>

#include "state.hpp"
#include "test_support/http_stub.hpp"
#include "test_support/sandbox.hpp"

namespace waypost {

/// A credential store that a test can look into and lock.
class TestCredential final : public os::Credential {
 public:
  Locked<std::optional<std::string>> value;
  std::atomic<bool> locked = false;

  os::Io<std::optional<std::string>> read() const override {
    if (locked) return fail(os::Error{"locked"});
    return *value.lock();
  }
  os::Io<> remove() override { return change(std::nullopt); }

 private:
  os::Io<> store(std::string_view text) override { return change(std::string{text}); }

  os::Io<> change(std::optional<std::string> text) {
    if (locked) return fail(os::Error{"locked"});
    *value.lock() = std::move(text);
    return {};
  }
};

/// A launcher in front of a service whose answers the test dictates.
class WithStubService : public testing::Test {
 protected:
  using Stub = test::HttpStub;

  /// `call` is such as "GET /v1/launcher/me". Any other call is answered 404.
  void on(const std::string& call, Stub::Handler handler) {
    handlers_.lock()->insert_or_assign(call, std::move(handler));
  }
  void on(const std::string& call, int status, std::string_view body = "") {
    on(call, [answer = Stub::answer(status, body)](const Stub::Request&) { return answer; });
  }

 private:
  Locked<std::map<std::string, Stub::Handler>> handlers_;

 protected:
  const test::Sandbox sandbox;
  const Stub service{[this](const Stub::Request& request) {
    const auto handlers = *handlers_.lock();
    return handlers.contains(request.call) ? handlers.at(request.call)(request) : Stub::answer(404);
  }};
  TestCredential& credential = *new TestCredential;
  LauncherState launcher{{.service_origin = service.origin() + "//"},
                         sandbox / "data",
                         std::unique_ptr<os::Credential>{&credential}};
};

}  // namespace waypost

/*
 * Runs the real command dispatcher in an app on a fake desktop, with a credential whose reading
 * blocks until released and then throws. One sign-out is left hanging while another command is
 * answered, then it is let go and must come back as an error message. A second sign-out and a last
 * ordinary command show that the app still works after the exception.
 */
#include "commands/dispatch.hpp"

#include <future>
#include <stdexcept>

#include "configuration.hpp"
#include "qm_shell/app.hpp"
#include "state.hpp"
#include "test_support/fake_desktop.hpp"
#include "test_support/sandbox.hpp"

namespace waypost {
namespace {

/// Holds up whoever reads it, and then throws.
class FaultyCredential final : public os::Credential {
 public:
  explicit FaultyCredential(std::shared_future<void> released) : released_{std::move(released)} {}

  os::Io<std::optional<std::string>> read() const override {
    // A shared future can be waited on from a const method and more than once. After the release,
    // a later read passes straight through to the throw.
    released_.wait();
    throw std::logic_error{"a bug"};
  }
  os::Io<> remove() override { return {}; }

 private:
  os::Io<> store(std::string_view) override { return {}; }

  std::shared_future<void> released_;
};

TEST(Dispatch, NeitherASlowCommandNorOneThatThrowsStopsTheOthers) {
  const test::Sandbox sandbox;
  std::promise<void> release;
  const auto launcher = std::make_shared<LauncherState>(
      built_in_trust(), sandbox / "data", std::make_unique<FaultyCredential>(release.get_future()));

  const auto desktop = std::make_shared<test::FakeDesktop>();
  const auto scenario = [&] {
    // This is sent without waiting for its reply, which cannot come before `release` is set. The
    // next call must therefore be answered while this one is still stuck.
    desktop->send(R"({"id":2,"cmd":"sign_out"})");
    EXPECT_EQ(desktop->call("game_running"), R"({"id":1,"ok":false})");

    release.set_value();
    const auto stopped = testing::AllOf(testing::HasSubstr(R"("the launcher stopped a task: )"),
                                        testing::HasSubstr("a bug"));
    EXPECT_THAT(desktop->next_message(), stopped);
    // The first sign-out threw partway through. Had it kept the session's lock, this second one
    // would wait for it forever instead of reaching the throw.
    EXPECT_THAT(desktop->call("sign_out"), stopped) << "the session's lock was given back";
    EXPECT_EQ(desktop->call("game_running"), R"({"id":1,"ok":false})");
  };
  auto app = shell::App::build({.on_command = dispatch_command},
                               generate_context(built_in_trust(), page_assets()).value(),
                               desktop->host(scenario), {"waypost"});
  ASSERT_OK(app);
  app->handle().manage(launcher);
  EXPECT_EQ(app->run(), 0);
}

}  // namespace
}  // namespace waypost

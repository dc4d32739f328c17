/*
 * Drives an app against a fake desktop and checks its calls, events, permissions, opened addresses
 * and exit. `RunningApp` prepares the context and hooks, and a test hands `run` a scenario, which
 * the fake host invokes while the app is running. Scenarios act as the page through `send` and
 * `call`, read the app's replies with `next_message`, and learn from `settle` what the desktop was
 * asked to do. The last test looks at `AccessTable` by itself.
 */
#include "qm_shell/app.hpp"

#include <thread>

#include "test_support/fake_desktop.hpp"

namespace qm::shell {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class RunningApp : public testing::Test {
 protected:
  RunningApp() {
    context.window = {.label = "main", .url = "index.html", .resizable = false};
    context.access =
        *AccessTable::resolve({"main",
                               {"main"},
                               {"core:event:default", "core:window:default",
                                "core:window:allow-close", "core:window:allow-minimize"}});
    // Covers each way a command can go: "echo" answers at once, "keep" holds its responder so that
    // the call stays open, and "Echo" is reported as not found. Any other name, such as "drop",
    // counts as handled although its responder goes unanswered.
    hooks.on_command = [this](CommandRequest& request) {
      if (request.name == "echo") request.responder.answer(request.arguments);
      if (request.name == "keep") kept.push_back(std::move(request.responder));
      return request.name != "Echo";
    };
  }

  /// Gives the exit code.
  int run(std::function<void(const AppHandle&)> scenario = [](auto&) {}) {
    // The host's scenario needs the app and the app needs the host, so the scenario captures this
    // empty optional by reference. It is filled before `run` can start the scenario.
    std::optional<App> app;
    auto host = desktop->host([&] {
      desktop->settle();
      scenario(app->handle());
    });
    app = App::build(hooks, context, std::move(host), {"program", "--flag"}).value();
    return app->run();
  }

  const std::shared_ptr<test::FakeDesktop> desktop = std::make_shared<test::FakeDesktop>();
  AppContext context;
  AppHooks hooks;
  std::vector<Responder> kept;
};

TEST_F(RunningApp, AnswersEveryCallThatHasAnId) {
  run([&](auto&) {
    // The answers are compared as prefixes, which lets a case stop in the middle of an error
    // message.
    for (const auto& [call, answer] : std::vector<std::pair<std::string, std::string>>{
             {R"({"id":7,"cmd":"echo","args":{"a":"’"}})", R"({"id":7,"ok":{"a":"’"}})"},
             {R"({"id":"x","cmd":"echo","args":null})", R"({"id":"x","ok":{}})"},
             {R"({"id":1,"cmd":"Echo"})", R"({"id":1,"error":"Command Echo not found"})"},
             {R"({"id":1,"cmd":"drop"})", R"({"id":1,"error":"the command ended without an)"},
             {R"({"id":1})", R"({"id":1,"error":"invalid call: missing field `cmd`)"},
             {R"({"id":1,"cmd":5})", R"({"id":1,"error":"invalid call: invalid type)"},
             {R"({"id":1,"cmd":"echo","args":[]})", R"({"id":1,"error":"invalid call: invalid)"},
         }) {
      desktop->send(call);
      EXPECT_THAT(desktop->next_message(), testing::StartsWith(answer));
    }
    // None of these has a usable id, so there is nothing to answer to, and no call may stay open.
    for (const auto* junk : {"", "{", "[1]", "null", R"({"cmd":"echo"})", R"({"id":{}})"}) {
      desktop->send(junk);
    }
    desktop->settle();
    EXPECT_THAT(desktop->messages, IsEmpty());
    EXPECT_FALSE(desktop->events->has_open_calls());
  });
}

TEST_F(RunningApp, HearsAndLoadsOnlyItsOwnOrigin) {
  run([&](auto&) {
    EXPECT_EQ(desktop->page.address, "http://app.localhost/index.html");
    EXPECT_TRUE(desktop->events->may_navigate(desktop->page.address));
    // Each imitates the app's address or has none of its own: the name as the start of a longer
    // host, as the user part before "@", with another port or scheme, or within a path.
    for (const auto* foreign :
         {"http://app.localhost.evil.test/", "http://app.localhost@evil.test/",
          "http://app.localhost:81/", "https://app.localhost/",
          "https://e.test/http://app.localhost/", "about:blank", "file:///C:/index.html", ""}) {
      EXPECT_FALSE(desktop->events->may_navigate(foreign)) << foreign;
      // The message itself is a valid call, so only its source can explain the silence.
      desktop->events->on_page_message(foreign, R"({"id":1,"cmd":"echo"})");
    }
    desktop->settle();
    EXPECT_THAT(desktop->messages, IsEmpty());
  });
}

TEST_F(RunningApp, AnswersOnceFromAnyThreadWhileOtherCallsGoOn) {
  run([&](const AppHandle& app) {
    // Uses id 2 because `call` sends its own call with id 1.
    desktop->send(R"({"id":2,"cmd":"keep"})");
    EXPECT_EQ(desktop->call("echo"), R"({"id":1,"ok":{}})");
    EXPECT_TRUE(desktop->events->has_open_calls());

    desktop->chosen_folder = os::Path{"/games"};
    // Window calls, events and answers all come from a thread other than the scenario's.
    std::jthread worker{[&] {
      EXPECT_OK(app.window("main")->show());
      EXPECT_OK(app.emit("chosen", app.pick_folder({"Where?"})));
      // A lone 0xFF byte is not valid UTF-8 and cannot be written as JSON.
      EXPECT_FALSE(app.emit("unwritable", "\xFF"));
      // This value cannot be written either, so the page gets an error. That still uses up the
      // responder, and the `true` after it sends nothing.
      kept.front().answer("\xFF");
      kept.front().answer(true);
    }};
    EXPECT_EQ(desktop->next_message(), R"({"event":"chosen","payload":"/games"})");
    EXPECT_THAT(desktop->next_message(), testing::StartsWith(R"({"id":2,"error":)"));
    // The worker uses `kept`, so it has to end before the list is cleared. Destroying a responder
    // that has answered must not send a second answer.
    worker.join();
    kept.clear();
    EXPECT_THAT(desktop->settle(), ElementsAre("show", "pick Where?"));
    EXPECT_THAT(desktop->messages, IsEmpty());
    EXPECT_FALSE(desktop->events->has_open_calls());
  });
}

TEST_F(RunningApp, RunsItsOwnCommandsAsFarAsTheCapabilityAllows) {
  run([&](auto&) {
    const auto rejection = [](std::string_view key, std::string_view reason) {
      return fmt::format(R"({{"id":1,"error":"Command {} {}"}})", key, reason);
    };
    for (const auto* key : {"plugin:window|start_dragging", "plugin:window|hide",
                            "plugin:app|version", "plugin:opener|open_url", "plugin:"}) {
      EXPECT_EQ(desktop->call(key), rejection(key, "not allowed by ACL"));
    }
    // The granted defaults include this command, so it gets past the permission check and fails
    // only for want of an implementation.
    EXPECT_EQ(desktop->call("plugin:window|title"),
              rejection("plugin:window|title", "is not implemented"));
    for (const auto* key : {"plugin:event|listen", "plugin:window|internal_toggle_maximize",
                            "plugin:window|minimize"}) {
      EXPECT_EQ(desktop->call(key), R"({"id":1,"ok":null})");
    }
    // Only minimizing leaves a trace. The toggle succeeded too, but did nothing to the window,
    // which the fixture makes non-resizable.
    EXPECT_THAT(desktop->settle(), ElementsAre("minimize"));

    // A refusal by the desktop reaches the page as the error of its call.
    desktop->refused = {"minimize"};
    EXPECT_EQ(desktop->call("plugin:window|minimize"), R"({"id":1,"error":"minimize refused"})");
  });
}

TEST_F(RunningApp, OpensAddressesButNeverPrograms) {
  run([&](const AppHandle& app) {
    // Covers local and network paths, other schemes, a quote that would end a quoted argument, and
    // a trailing line break.
    for (const auto* url :
         {R"(C:\Windows\notepad.exe)", R"(\\host\share\a.exe)", "file:///bin/sh", "javascript:1",
          "ms-msdt:x", R"(https://a.test/" --flag)", "https://a.test/\n", ""}) {
      EXPECT_FALSE(app.open_url(url)) << url;
    }
    EXPECT_OK(app.open_url("https://a.test/?b=c%20d&e"));
    // The list holds the one good address, unchanged, so none of those refused above reached the
    // desktop.
    EXPECT_THAT(desktop->settle(), ElementsAre("open https://a.test/?b=c%20d&e"));
  });
}

TEST_F(RunningApp, EndsWithTheFirstCodeAndFallsSilent) {
  const int code = run([&](const AppHandle& app) {
    EXPECT_OK(app.emit("before", nullptr));
    // `exit` does not cut the scenario short: the lines after it still run, and the second code is
    // ignored.
    app.exit(3);
    app.exit(4);
    // Emitting after the exit reports success although the page gets nothing, so callers need not
    // handle shutdown as an error.
    EXPECT_OK(app.emit("after", nullptr));
    desktop->send(R"({"id":1,"cmd":"keep"})");
  });
  EXPECT_EQ(code, 3);
  EXPECT_THAT(desktop->messages, ElementsAre(R"({"event":"before","payload":null})"));
  // The call sent after the exit did not reach the command hook.
  EXPECT_THAT(kept, IsEmpty());
}

TEST_F(RunningApp, TellsTheUserOfAFailedSetup) {
  // The reason given here must come back in the message shown to the user.
  hooks.setup = [](auto&) -> Result<> { return fail("no folder"); };
  EXPECT_EQ(run(), fatal_exit_code);
  EXPECT_THAT(desktop->settle(), ElementsAre("Failed to setup app: no folder"));
}

TEST(AccessTable, GrantsToTheNamedWindowsAndKnowsItsPermissions) {
  // The permission is granted to "main" alone, so the same command is refused for "other".
  const auto table = AccessTable::resolve({"c", {"main"}, {"core:window:allow-start-dragging"}});
  EXPECT_THAT(table->keys(), ElementsAre("plugin:window|start_dragging"));
  EXPECT_FALSE(table->allows("other", "plugin:window|start_dragging"));

  // One unknown or incomplete permission fails the whole table instead of being skipped.
  for (const auto* unknown : {"", "core", "core:window:allow-", "dialog:default"}) {
    EXPECT_FALSE(AccessTable::resolve({"c", {"main"}, {unknown}})) << unknown;
  }
}

}  // namespace
}  // namespace qm::shell

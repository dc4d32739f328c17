/*
 * Runs `launcher_main` from start to exit on a fake desktop that logs each call and can be told to
 * refuse some. `launch` passes a scenario that plays the user while the program runs, and `use`
 * starts one after the start-up calls are out of the log. `settle` gives the calls logged since it
 * was last asked, so its order among the events matters. Exit codes and standard error are checked
 * once the launch has returned.
 */
#include "startup.hpp"

#include "test_support/fake_desktop.hpp"
#include "test_support/sandbox.hpp"

namespace waypost {
namespace {

using shell::TrayEvent;
using testing::ElementsAre;
using testing::IsEmpty;
using Arguments = std::vector<std::string>;

// The calls that bring the window to the front, in the order they must come.
const test::FakeDesktop::Log shown{"show", "unminimize", "focus"};

class Startup : public testing::Test {
 protected:
  /// Gives the exit code, and leaves what went to standard error in `reported`.
  int launch(Arguments command_line, std::function<void()> scenario = [] {}) {
    testing::internal::CaptureStderr();
    const int code =
        launcher_main(desktop->host(std::move(scenario)), std::move(command_line),
                      {.data_dir = sandbox / "data", .credentials = CredentialKeeping::memory});
    reported = testing::internal::GetCapturedStderr();
    // Windows may write line ends as "\r\n", so the carriage returns go and one expected text fits
    // each platform.
    std::erase(reported, '\r');
    return code;
  }

  /// The scenario begins when start-up is over.
  int use(std::function<void(shell::HostEvents&)> scenario) {
    return launch({"waypost"}, [&] {
      // Takes "start", "window" and "tray" out of the log, so that the scenario sees just its own
      // effects.
      desktop->settle();
      scenario(*desktop->events);
    });
  }

  const test::Sandbox sandbox;
  const std::shared_ptr<test::FakeDesktop> desktop = std::make_shared<test::FakeDesktop>();
  std::string reported;
};

// Arguments, and whether such a start stays hidden. The flag must match exactly but may stand
// anywhere after the program name, and "--after-update" overrules it in either order.
const std::vector<std::pair<Arguments, bool>> hidden_starts{
    {{"waypost"}, false},
    {{"waypost", "--other", "--startup"}, true},
    {{"waypost", "--startup", "--after-update"}, false},
    {{"waypost", "--after-update", "--startup"}, false},
    {{"waypost", "--Startup", "--startup=1", " --startup"}, false},
};

TEST_F(Startup, IsHiddenOnlyAtLogOnAndWritesNothing) {
  auto cases = hidden_starts;
  // Here the flag stands in the program name's place, where it does not count.
  cases.push_back({{"--startup"}, false});
  for (const auto& [command_line, hidden] : cases) {
    SCOPED_TRACE(testing::PrintToString(command_line));
    EXPECT_EQ(launch(command_line), 0);
    EXPECT_EQ(desktop->window.visible, !hidden);
    EXPECT_EQ(desktop->window.focus, !hidden);
    // No "show" or "hide" appears, since the window is created visible or hidden from the outset.
    EXPECT_THAT(desktop->settle(), ElementsAre("start", "window", "tray"));
  }
  EXPECT_FALSE(os::is_directory(sandbox / "data"));
}

TEST_F(Startup, ShowsItselfForASecondStartThatIsNotHidden) {
  use([&](auto& events) {
    for (const auto& [command_line, hidden] : hidden_starts) {
      events.on_second_instance(command_line, os::Path{});
      // A hidden second start leaves the log empty, so logging on does not bring up a window that
      // is already running.
      EXPECT_EQ(desktop->settle(), hidden ? Arguments{} : shown) << command_line.back();
    }
  });
}

TEST_F(Startup, OfASecondInstanceEndsBeforeAnyWindow) {
  // Another instance has taken over the command line, so this one ends with code 0 before it makes
  // a window or a tray.
  desktop->instance = shell::Instance::handed_over;
  EXPECT_EQ(launch({"waypost"}), 0);
  EXPECT_THAT(desktop->settle(), ElementsAre("start"));
}

TEST_F(Startup, FailuresHaveTheirLineAndExitCode) {
  desktop->refused = {"start"};
  EXPECT_EQ(launch({"waypost"}), 1);
  EXPECT_EQ(reported, "quillmere-launcher: start refused\n");

  // Replaces the refusal of "start". A failure during setup has a code of its own, 101 instead of
  // 1.
  desktop->refused = {"window"};
  EXPECT_EQ(launch({"waypost"}), 101);
  EXPECT_EQ(reported, "Failed to setup app: window refused\n");
  // The log was not read between the two launches, so this covers both: neither got as far as the
  // tray.
  EXPECT_THAT(desktop->settle(), testing::Not(testing::Contains("tray")));
}

TEST_F(Startup, WithoutATrayShowsTheWindowAndClosingEnds) {
  desktop->refused = {"tray"};
  // With "--startup" the window would stay hidden, but without a tray there would be no way to
  // open it, so it has to be shown.
  const int code = launch({"waypost", "--startup"}, [&] {
    EXPECT_THAT(desktop->settle(),
                ElementsAre("start", "window", "tray", "show", "unminimize", "focus"));
    desktop->events->on_close_requested();
    EXPECT_THAT(desktop->settle(), ElementsAre("quit"));
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(reported, "Waypost tray unavailable, Close will exit: tray refused\n");
}

using Tray = Startup;

TEST_F(Tray, TurnsClosingIntoHidingUnlessHidingFails) {
  use([&](auto& events) {
    // The page's own close command and the system's close request must both end in hiding, hence
    // two entries.
    EXPECT_EQ(desktop->call("plugin:window|close"), R"({"id":1,"ok":null})");
    events.on_close_requested();
    EXPECT_THAT(desktop->settle(), ElementsAre("hide", "hide"));

    desktop->refused = {"hide"};
    events.on_close_requested();
    // A window that cannot be hidden must still close, so the refused "hide" is followed by
    // "quit".
    EXPECT_THAT(desktop->settle(), ElementsAre("hide", "quit"));
  });
  EXPECT_EQ(reported, "");
}

TEST_F(Tray, ShowsTheWindowWhenTheLeftButtonIsReleased) {
  use([&](auto& events) {
    // Each of these three events sets one field that should be enough to rule it out.
    events.on_tray_event({.state = TrayEvent::State::down});
    events.on_tray_event({.button = TrayEvent::Button::right});
    events.on_tray_event({.kind = TrayEvent::Kind::double_click});
    EXPECT_THAT(desktop->settle(), IsEmpty());

    events.on_tray_event({TrayEvent::Kind::click, TrayEvent::Button::left, TrayEvent::State::up});
    EXPECT_EQ(desktop->settle(), shown);
  });
}

TEST_F(Tray, MenuItemsDoWhatTheySay) {
  const int code = use([&](auto& events) {
    std::vector<std::pair<std::string, test::FakeDesktop::Log>> effects;
    // Walks the menu that the launcher itself built, so a missing, extra or reordered item fails
    // as well.
    for (const auto& item : desktop->tray.menu) {
      events.on_tray_menu_event(item.id);
      effects.emplace_back(item.text, desktop->settle());
    }
    EXPECT_EQ(effects, (decltype(effects){
                           {"Open Waypost", shown},
                           {"Windows startup settings…", {"open ms-settings:startupapps"}},
                           {"Quit Waypost", {"quit"}},
                       }));
  });
  EXPECT_EQ(code, 0);
}

TEST_F(Tray, ReportsWhatTheDesktopRefuses) {
  desktop->refused = {"unminimize", "open ms-settings:startupapps"};
  use([&](auto& events) {
    events.on_tray_menu_event("waypost-open");
    // The refusal ends the sequence: "focus" is not tried after "unminimize" has failed.
    EXPECT_THAT(desktop->settle(), ElementsAre("show", "unminimize"));
    events.on_tray_menu_event("waypost-startup");
  });
  EXPECT_EQ(reported,
            "Could not restore Waypost: unminimize refused\n"
            "Could not open Windows startup settings: open ms-settings:startupapps refused\n");
}

}  // namespace
}  // namespace waypost

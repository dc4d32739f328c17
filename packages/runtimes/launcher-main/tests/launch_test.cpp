/*
 * Drives `launch_game` against a staged machine and a clock that the tests control. Steps are
 * scheduled with `clock.at` and happen while the launch is waiting, and `machine.started` records
 * the commands it ran. A launch gets Battle.net ready, sends one request for the game, then waits
 * until a poll has seen the game or the time is up. The tests cover that path, its deadlines, and
 * a second press of Play at different moments.
 */
#include <future>

#include "commands/bodies.hpp"
#include "staged_game.hpp"

namespace waypost {
namespace {

using namespace std::chrono_literals;
using test::error_of;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr auto game_did_not_start =
    "WoW Forever did not start. Check Battle.net for sign-in or updates, then press Play again.";

class Launch : public StagedGame {
 protected:
  Launch() {
    sandbox.write({{"Battle.net/Battle.net.exe", ""}, {"Battle.net/Battle.net Launcher.exe", ""}});
    machine.folders = {folder};
  }

  Result<> launch() { return launcher.launch_game(install); }
  /// As a second press of Play would.
  Result<> launch_on_another_thread() {
    // The first press is still inside its own call on the test's thread. `get()` waits for the
    // second to finish and passes on its result or exception.
    return std::async(std::launch::async, [&] { return launch(); }).get();
  }

  void poll() { EXPECT_OK(launcher.poll_game_session()); }
  void game_is_seen() {
    // Running the program is not enough for a waiting launch: the poll is what tells the launcher
    // about it.
    run(install.executable);
    poll();
  }

  const os::Path folder = sandbox / "Battle.net";
  const os::Path battle_net = folder / "Battle.net.exe";
  const os::Command plain_start{folder / "Battle.net Launcher.exe", {}, folder};
  const os::Command request{plain_start.program, {"--exec=launch WoWF"}, folder};
};

TEST_F(Launch, StartsBattleNetOnceThenAsksForTheGameAndWaitsForIt) {
  clock.at(3s, [&] { run(battle_net); });
  // Battle.net has been running since second 3 and counts as ready at the age of 15 s, at second
  // 18. So the request is absent at 17.5 s and present at 18.25 s.
  clock.at(17500ms, [&] { EXPECT_THAT(machine.started, ElementsAre(plain_start)); });
  clock.at(18250ms, [&] { EXPECT_THAT(machine.started, ElementsAre(plain_start, request)); });
  clock.at(30s, [&] { game_is_seen(); });
  EXPECT_OK(launch());
  // The launch ends at the moment the game is seen, not at its deadline.
  EXPECT_EQ(clock.elapsed, 30s);

  EXPECT_OK(launch());
  EXPECT_EQ(machine.started.size(), 2U) << "nothing is started while the game runs";
}

TEST_F(Launch, BattleNetIsReadyByItsAgeOrItsOwnWindow) {
  enum class Window { none, its_own, foreign };
  using enum BattleNetState;
  // The age is that of the older of two processes: at 15 s the younger is just 12 s old, yet
  // Battle.net is ready. A window of its own lowers the limit to 5 s, even if it belongs to the
  // younger process. A negative age, a start that lies in the future, never counts as ready.
  const std::tuple<std::chrono::seconds, Window, BattleNetState> cases[] = {
      {14s, Window::none, starting},    {15s, Window::none, ready},
      {4s, Window::its_own, starting},  {5s, Window::its_own, ready},
      {14s, Window::foreign, starting}, {-20s, Window::its_own, starting},
  };
  const auto found = BattleNet::find(machine, clock).value();
  for (const auto& [age, window, expected] : cases) {
    // Removes the processes of the previous case, whose age would otherwise count.
    quit(battle_net);
    const auto youngest = run(battle_net, age - 3s);
    run(battle_net, age);
    // 999 stands for a window of some process that is not Battle.net.
    machine.battle_net_window = window == Window::its_own ? youngest : 999;
    if (window == Window::none) machine.battle_net_window.reset();
    EXPECT_EQ(found.battle_net_state(install.executable), expected) << age.count();
  }
  // A running game outranks whatever state Battle.net is in.
  run(install.executable);
  EXPECT_EQ(found.battle_net_state(install.executable), game_running);
}

TEST_F(Launch, TakesTheFirstAbsoluteFolderWithAProgram) {
  // The first entry creates a folder that is named like the program, which must not pass for one.
  sandbox.write({{"empty/Battle.net.exe/a folder", ""}, {"plain/Battle.net.exe", ""}});
  machine.folders = {os::Path{"Battle.net"}, sandbox / "empty"};
  EXPECT_EQ(error_of(play_body(launcher)),
            "could not start World of Warcraft: Battle.net was not found. Install or repair the "
            "Battle.net desktop app and try again.");

  // "plain" lacks the separate launcher program, so Battle.net.exe itself is started. It comes
  // before `folder`, which has both, so order decides and not completeness.
  machine.folders.insert(machine.folders.end(), {sandbox / "plain", folder});
  machine.on_start = [](auto&) -> os::Io<> { return fail(os::Error{"refused", 5}); };
  EXPECT_EQ(error_of(launch()), "refused (os error 5)");
  EXPECT_THAT(machine.started,
              ElementsAre(os::Command{sandbox / "plain/Battle.net.exe", {}, sandbox / "plain"}));

  ASSERT_OK(os::remove_tree(install.root));
  EXPECT_EQ(error_of(play_body(launcher)), "The launcher could not find World of Warcraft.");
}

TEST_F(Launch, GivesBattleNetAMinuteAndIgnoresPlayMeanwhile) {
  // While Battle.net is still starting, another press returns at once without an error and starts
  // nothing. The first press alone reports the failure after 60 s.
  clock.at(1s, [&] { EXPECT_OK(launch_on_another_thread()); });
  EXPECT_EQ(
      error_of(launch()),
      "Battle.net did not finish starting. Check for sign-in prompts or updates and try again.");
  EXPECT_EQ(clock.elapsed, 60s);
  EXPECT_THAT(machine.started, ElementsAre(plain_start));
}

TEST_F(Launch, AllWhoWaitForAGameThatNeverComesAreToldSo) {
  run(battle_net, 20s);
  // At this point the request has been sent, so the second press joins the wait. Both get the same
  // error at 45 s, counted from the first press, and just one request was made.
  clock.at(10s, [&] { EXPECT_EQ(error_of(launch_on_another_thread()), game_did_not_start); });
  EXPECT_EQ(error_of(launch()), game_did_not_start);
  EXPECT_EQ(clock.elapsed, 45s);
  EXPECT_THAT(machine.started, ElementsAre(request));

  EXPECT_EQ(error_of(launch()), game_did_not_start);
  EXPECT_EQ(clock.elapsed, 90s) << "the next press gets a request and a deadline of its own";
  EXPECT_THAT(machine.started, ElementsAre(request, request));
}

// The waiting launch must learn that the game was seen at some point. Asking whether it runs now
// would miss a game that came and went between two looks.
TEST_F(Launch, AGameThatWasSeenCountsEvenIfItHasEndedSince) {
  run(battle_net, 20s);
  clock.at(1s, [&] { EXPECT_OK(launch_on_another_thread()); });
  clock.at(2s, [&] {
    game_is_seen();
    quit(install.executable);
    poll();
  });
  EXPECT_OK(launch());
}

TEST_F(Launch, SendsNoRequestForAGameThatRunsUntracked) {
  run(battle_net, 20s);
  // No poll has told the launcher about this game, so it has to be found among the processes
  // before a request is sent.
  run(install.executable);
  EXPECT_OK(launch());
  EXPECT_THAT(machine.started, IsEmpty());
}

TEST_F(Launch, WorksAgainAfterOneThatEndedAbnormally) {
  run(battle_net, 20s);
  machine.on_start = [](auto&) -> os::Io<> { throw std::bad_alloc{}; };
  // The exception leaves `launch_game` halfway. Whatever marks a launch as under way has to be
  // undone then, or later presses would be ignored.
  EXPECT_THROW(std::ignore = launch(), std::bad_alloc);

  machine.on_start = [](auto&) { return os::Io<>{}; };
  clock.at(1s, [&] { game_is_seen(); });
  EXPECT_OK(launch());
  // An ignored press also returns without an error, so the result alone would not prove that this
  // launch did its work.
  EXPECT_TRUE(launcher.game_running());
}

}  // namespace
}  // namespace waypost

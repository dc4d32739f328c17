/*
 * Drives the watcher one pass at a time on a staged clock and machine, and checks which events it
 * emits and when it starts a journal sync. Tests change the processes, the folder or the sign-in
 * between passes, and `pass` gives the actions of that pass alone. The watcher's two callbacks end
 * in `note`, which records them and can make them fail.
 */
#include "watcher.hpp"

#include "staged_game.hpp"

namespace waypost {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::IsEmpty;

class Watching : public StagedGame {
 protected:
  /// Gives what the pass did.
  std::vector<std::string> pass() {
    watcher_.pass();
    return std::exchange(done_, {});
  }

  void sign_in() {
    ASSERT_OK(launcher.store_sign_in({crypto::Secret{"access"}, crypto::Secret{"refresh"}}));
  }

  bool actions_fail = false;
  std::optional<GameSession> synced;

 private:
  os::Io<> note(std::string action) {
    // Recorded before the failure, so an action that fails still shows that it was tried.
    done_.push_back(std::move(action));
    if (actions_fail) return fail(os::Error{"out of everything"});
    return {};
  }

  std::vector<std::string> done_;
  // Declared last, so it is built after the list its callbacks write to and destroyed before it.
  Watcher watcher_{
      launcher,
      {.emit =
           [this](std::string_view event, const json::Value& payload) {
             return explain(note(fmt::format("{} {}", event, json::write(payload).value())));
           },
       .start_journal_sync =
           [this](GameSession ended) {
             synced = std::move(ended);
             return note("sync");
           }}};
};

// One millisecond short of 1800 seconds nothing is due. The second round shows that the wait
// starts afresh after each report.
TEST_F(Watching, UpdatesAreDueEveryHalfHour) {
  for (int round = 0; round < 2; ++round) {
    clock.sleep_for(1800s - 1ms);
    EXPECT_THAT(pass(), IsEmpty());
    clock.sleep_for(1ms);
    EXPECT_THAT(pass(), ElementsAre("updates-due null"));
  }
}

TEST_F(Watching, FollowsTheTrackedInstallThroughErrorsAndANewFolder) {
  sign_in();
  run(install.executable, 5s);
  // Two processes of one install make a single session, which began with the older: 9 seconds ago,
  // not 5.
  run(install.executable, 9s);
  EXPECT_THAT(pass(), ElementsAre("game-running true"));

  ASSERT_OK(launcher.set_wow_root(sandbox / "elsewhere"));
  EXPECT_THAT(pass(), IsEmpty());
  quit(install.executable);
  // A failed query does not prove that the game has ended, so it still counts as running until a
  // query succeeds.
  machine.query_error = os::Error{"denied"};
  EXPECT_THAT(pass(), IsEmpty());
  EXPECT_TRUE(launcher.game_running());

  machine.query_error.reset();
  EXPECT_THAT(pass(), ElementsAre("game-running false", "sync"));
  // The sync gets the install that was being played, not the folder chosen meanwhile.
  EXPECT_EQ(synced.value().install, install);
  EXPECT_EQ(synced.value().started, clock.now() - 9s);
  EXPECT_THAT(pass(), IsEmpty());
}

TEST_F(Watching, AnnouncesTheEndOfASessionWhoseStartItMissed) {
  run(install.executable);
  // The launcher learns of the game here, outside a pass, so the watcher has announced no start.
  // Nobody is signed in, hence no sync at the end.
  ASSERT_OK(launcher.poll_game_session());
  quit(install.executable);
  EXPECT_THAT(pass(), ElementsAre("game-running false"));
}

TEST_F(Watching, SyncsOnlyUnderTheSignInThatTheSessionBeganWith) {
  // The first round begins signed out. The second begins under the first round's sign-in, which
  // `sign_in` then replaces. Either way the session ends under another sign-in than it began with.
  for (const auto* change : {"signed in during the game", "signed in anew"}) {
    run(install.executable);
    EXPECT_THAT(pass(), ElementsAre("game-running true"));
    sign_in();
    quit(install.executable);
    EXPECT_THAT(pass(), ElementsAre("game-running false")) << change;
  }
}

TEST_F(Watching, GoesOnWhenItsActionsFail) {
  sign_in();
  actions_fail = true;
  testing::internal::CaptureStderr();
  // The second round shows that failed actions in the first did not stop the watcher from
  // following the game.
  for (int round = 0; round < 2; ++round) {
    run(install.executable);
    EXPECT_THAT(pass(), ElementsAre("game-running true"));
    quit(install.executable);
    EXPECT_THAT(pass(), ElementsAre("game-running false", "sync"));
  }
  EXPECT_THAT(testing::internal::GetCapturedStderr(),
              testing::AllOf(testing::HasSubstr("Game status unavailable: out of everything"),
                             testing::HasSubstr("failed to spawn thread: out of everything")));
}

}  // namespace
}  // namespace waypost

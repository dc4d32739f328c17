/*
 * Feeds `find_game_processes` a staged process list in which each answer, from listing to start
 * time, can be a value or an error. The first test mixes processes that must be passed over with
 * two that must be found. The second gives one process at a time a failure that must end the whole
 * search. Together they fix which failures mean "not ours" and which mean "cannot tell".
 */
#include <map>

#include "client/process_list.hpp"
#include "test_support/sandbox.hpp"

namespace waypost {
namespace {

using namespace std::chrono_literals;
using test::error_of;
using testing::ElementsAre;
using testing::FieldsAre;

constexpr std::uint64_t our_logon = 7;
constexpr WallTime started{1'800'000'000s};

// The two differ in kind as well as in code. Denied access is forgiven at some steps of the
// search, while `broken` stands for a failure that is not, unless the process has exited.
const os::Error denied{"Access is denied.", 5, os::ErrorKind::access_denied};
const os::Error broken{"The handle is invalid.", 6};

/// What one process answers, each answer a value or an error.
struct Answers {
  os::Io<os::Path> image;
  os::Io<std::uint64_t> logon = our_logon;
  // The extra 900 ms must be gone from the result, since start times are reported in whole
  // seconds: `started + 900ms` is found as `started`.
  os::Io<WallTime> start = started + 900ms;
  os::Io<bool> exited = false;
};

/// An error, or nothing for a process that is gone, or the process.
using Opened = os::Io<std::optional<Answers>>;

class StagedProcess final : public ProcessList::Process {
 public:
  explicit StagedProcess(Answers answers) : answers_{std::move(answers)} {}

  os::Io<bool> has_exited() const override { return answers_.exited; }
  os::Io<os::Path> image_path() const override { return answers_.image; }
  os::Io<std::uint64_t> logon_session_id() const override { return answers_.logon; }
  os::Io<WallTime> start_time() const override { return answers_.start; }

 private:
  Answers answers_;
};

/// All its processes have the name asked for.
class StagedProcessList final : public ProcessList {
 public:
  os::Io<std::vector<os::ProcessId>> ids_by_exe_name(std::string_view) override {
    if (listing_error) return fail(*listing_error);
    std::vector<os::ProcessId> ids;
    // The map is ordered by id, so the processes are examined, and found, in ascending order.
    for (const auto& [id, opened] : processes) ids.push_back(id);
    return ids;
  }
  os::Io<std::unique_ptr<Process>> open(os::ProcessId id) override {
    const Opened& opened = processes.at(id);
    if (!opened) return fail(opened.error());
    // A null pointer without an error says that the process ended between the listing and the
    // opening.
    if (!*opened) return nullptr;
    return std::make_unique<StagedProcess>(**opened);
  }
  os::Io<std::uint64_t> our_logon_session_id() override {
    ++logon_reads;
    return logon;
  }

  std::map<os::ProcessId, Opened> processes;
  std::optional<os::Error> listing_error;
  os::Io<std::uint64_t> logon = our_logon;
  int logon_reads = 0;
};

class GameProcesses : public testing::Test {
 protected:
  const test::Sandbox sandbox{{{"WoW/_forever_/Wow.exe", ""}, {"Copy/Wow.exe", ""}}};
  const os::Path game = sandbox / "WoW/_forever_/Wow.exe";
  StagedProcessList list;
};

// Passed over are 11, which may not be opened, 12, which is gone, 13, whose logon is denied, 14,
// from another logon, 15, a copy of the game elsewhere, and 17, whose image fails because it has
// exited. That leaves 16 and 18.
TEST_F(GameProcesses, AreOnlyOursAndOtherUsersAreNoneOfOurs) {
  list.processes = {
      {11, std::unexpected{denied}},
      {12, std::nullopt},
      {13, Answers{.image = game, .logon = std::unexpected{denied}}},
      {14, Answers{.image = game, .logon = our_logon + 1}},
      {15, Answers{.image = sandbox / "Copy/Wow.exe"}},
      {16, Answers{.image = game}},
      {17, Answers{.image = std::unexpected{broken}, .exited = true}},
      {18, Answers{.image = game, .start = started - 20s}},
  };
  const auto found = find_game_processes(list, game);
  ASSERT_OK(found);
  EXPECT_THAT(*found, ElementsAre(FieldsAre(16, started), FieldsAre(18, started - 20s)));
  // The four are 13, 14, 16 and 18. Our own logon cannot change during a search, so one reading
  // serves them all.
  EXPECT_EQ(list.logon_reads, 1) << "asked once, for four candidates that run the game";
}

// Denied access is an error here in three places: listing the processes, reading our own logon,
// and reading the image of a process that could be opened and still runs. Taking any of these for
// "no game" would hide a game that may be running.
TEST_F(GameProcesses, AreNotFoundWhenAnythingElseFails) {
  const struct {
    std::string_view name;
    Opened opened;
    std::optional<os::Error> listing_error;
    os::Io<std::uint64_t> logon = our_logon;
    std::string_view error;
  } cases[] = {
      {.name = "a denied listing",
       .opened = Answers{.image = game},
       .listing_error = denied,
       .error = "Access is denied. (os error 5)"},
      {.name = "another failure to open",
       .opened = std::unexpected{broken},
       .error = "The handle is invalid. (os error 6)"},
      {.name = "our own logon denied",
       .opened = Answers{.image = game},
       .logon = std::unexpected{denied},
       .error = "Access is denied. (os error 5)"},
      {.name = "another failure of its logon",
       .opened = Answers{.image = game, .logon = std::unexpected{broken}},
       .error = "The handle is invalid. (os error 6)"},
      {.name = "its image denied",
       .opened = Answers{.image = std::unexpected{denied}},
       .error = "Access is denied. (os error 5)"},
      {.name = "a start before 1970",
       .opened = Answers{.image = game, .start = WallTime{-1s}},
       .error = "Invalid client start time"},
  };
  for (const auto& [name, opened, listing_error, logon, error] : cases) {
    // The three parts of the staged list are set anew for each case, so no failure carries over
    // into the next.
    list.processes = {{1, opened}};
    list.listing_error = listing_error;
    list.logon = logon;
    EXPECT_EQ(error_of(find_game_processes(list, game)), error) << name;
  }
}

}  // namespace
}  // namespace waypost

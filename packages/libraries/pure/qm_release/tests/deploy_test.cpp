/*
 * Tests how release paths are joined and how add-ons are deployed, against real files in a
 * sandbox. `Installation` starts from the tree `before`, and its `sync` does a whole round: it
 * lists and hashes what is installed, plans, and deploys with a fetch that serves from memory.
 * `FailingDisk` cuts such a round short at a chosen operation, to show that the next round can
 * still finish the job.
 */
#include "qm_release/deploy.hpp"

#include "fixtures.hpp"
#include "qm_release/listing.hpp"
#include "qm_release/paths.hpp"

namespace qm::release {
namespace {

using namespace std::literals;
using test::error_of;
using test::Sandbox;
using test::Tree;

TEST(ReleasePaths, NothingLeadsOutOfTheFolder) {
  const os::Path folder{"/addon"};
  // The literals are string views because the last one contains a NUL, at which a plain C string
  // would end.
  for (const auto path : {""sv, "."sv, "./"sv, "../x"sv, "a/../b"sv, R"(a\..\b)"sv, "/x"sv,
                          R"(\\host\x)"sv, "C:x"sv, "./C:x.lua"sv, "a/C:x.lua"sv, "a\0b"sv}) {
    EXPECT_FALSE(safe_release_join(folder, path)) << path;
  }
  // Three spellings of one path: empty parts and "." parts are dropped, and a slash at the end
  // does no harm here.
  for (const auto* path : {"a/b.lua", R"(a\b.lua)", "./a//b.lua/"}) {
    EXPECT_EQ(safe_release_join(folder, path), folder / "a" / "b.lua") << path;
  }
  // Neither part leads out: "ab:" is too long for a drive, and "..d" is an ordinary name.
  EXPECT_EQ(safe_release_join(folder, "ab:c/..d"), folder / "ab:c" / "..d");

  for (const auto name : {""sv, "."sv, ".."sv, "a/b"sv, R"(a\b)"sv, "a/"sv, "C:"sv, "a\0b"sv}) {
    EXPECT_EQ(error_of(join_addon_name(folder, name)),
              fmt::format("release path {} escapes the addon folder", name));
  }
}

// One file for each case: unchanged, changed, no longer shipped, shipped but edited by the player,
// preserved without being shipped, and one of another add-on that must stay as it is.
const Tree before{
    {"X/same.lua", "same"},       {"X/sub/changed.lua", "old"}, {"X/dropped.lua", "dropped"},
    {"X/settings.lua", "edited"}, {"X/data/notes", "mine"},     {"Other/a.lua", "not ours"},
};
const Tree shipped{{"same.lua", "same"},
                   {"sub/changed.lua", "new"},
                   {"added.lua", "added"},
                   {"settings.lua", "default"}};
const Tree after{
    {"X/same.lua", "same"},       {"X/sub/changed.lua", "new"}, {"X/added.lua", "added"},
    {"X/settings.lua", "edited"}, {"X/data/notes", "mine"},     {"Other/a.lua", "not ours"},
};

/// An AddOns folder holding `before`, and a release whose add-on "X" ships `shipped`.
struct Installation {
  Sandbox folder{before};
  // The last two entries must have no effect: one has no file, and "sub" is a folder, so
  // "sub/changed.lua" is updated all the same.
  AddonRelease release = addon_of(shipped, {"settings.lua", "data/notes", "not installed", "sub"});
  Tree served = shipped;
  std::vector<std::string> fetched;

  /// Plans from what is on the disk, and deploys.
  Deployed<> sync(const Disk& disk = {}) {
    InstalledAddons installed;
    // If the folder cannot be listed, "X" gets no entry at all, which the plan takes as not
    // installed.
    if (const auto files = list_release_files(folder / "X")) {
      auto& digests = installed["X"];
      for (const auto& file : *files)
        digests[file.relative] = describe_file(file.path).value().sha256;
    }
    const auto plan = plan_release({.addons = {{"X", release}}}, installed, Tier::free);
    const auto fetch = [&](const std::string& path, const FileEntry&) -> Result<std::string> {
      // Noted before the outcome is known, so failed fetches are recorded as well.
      fetched.push_back(path);
      if (!served.contains(path)) return fail("gone");
      return served.at(path);
    };
    return deploy_addon(folder.root(), plan.addons.at(0), release, fetch, disk);
  }

  [[nodiscard]] Tree without_staging() const {
    auto files = folder.tree();
    std::erase_if(files,
                  [](const auto& file) { return file.first.starts_with(".marrowbys-staging/"); });
    return files;
  }
};

TEST(Deploy, FetchesOnlyWhatChangedAndKeepsPreservedFiles) {
  Installation installation;
  // Leftovers of an earlier run. Neither may turn up in the result, and since "X" exists, the
  // backup must not be restored over it.
  installation.folder.write(
      {{".marrowbys-staging/X/left", ""}, {".marrowbys-staging/X.old/over", ""}});
  ASSERT_OK(installation.sync());
  EXPECT_EQ(installation.folder.tree(), after);
  // "settings.lua" is missing here although its digest differs from the release's, because it is
  // preserved. The order is that of the release's map.
  EXPECT_THAT(installation.fetched, testing::ElementsAre("added.lua", "sub/changed.lua"));

  ASSERT_OK(os::remove_entry(installation.folder / ".marrowbys-staging")) << "it stays, empty";
  // Nothing is left to do, so this round must not even create the staging folder.
  ASSERT_OK(installation.sync());
  EXPECT_FALSE(os::is_directory(installation.folder / ".marrowbys-staging"));
}

TEST(Deploy, RemovesALockedAddon) {
  Installation installation;
  installation.release.tier = Tier::pro;
  ASSERT_OK(installation.sync());
  EXPECT_EQ(installation.folder.tree(), (Tree{{"Other/a.lua", "not ours"}}));
  EXPECT_FALSE(os::is_directory(installation.folder / "X"));
}

TEST(Deploy, ABadFileLeavesTheInstalledFolderAlone) {
  Installation installation;
  // The release keeps the digest of "new", so the download arrives but does not match.
  installation.served["sub/changed.lua"] = "swapped";
  EXPECT_EQ(error_of(installation.sync()),
            fmt::format("sub/changed.lua did not match its release digest (expected {}, got {})",
                        crypto::sha256_hex("new"), crypto::sha256_hex("swapped")));
  // Compares the whole tree, staging included, because a mismatch also clears what was staged.
  EXPECT_EQ(installation.folder.tree(), before);

  installation.served.erase("sub/changed.lua");
  EXPECT_EQ(error_of(installation.sync()), "could not download sub/changed.lua: gone");

  // Seen from the staged folder, this path would reach the file of the other add-on.
  installation.release.files["../../Other/a.lua"] = {};
  EXPECT_EQ(error_of(installation.sync()),
            "release path ../../Other/a.lua escapes the addon folder");
  // A failed fetch or a refused path does not clear the staging folder, so it is left out of this
  // comparison.
  EXPECT_EQ(installation.without_staging(), before);
}

TEST(Deploy, NeverReplacesAFileThatHasTheAddonsName) {
  Installation installation;
  ASSERT_OK(os::remove_tree(installation.folder / "X"));
  // A file is no folder, so the add-on is planned as a fresh one, and the final rename must then
  // fail on the taken name.
  installation.folder.write({{"X", "somebody's file"}});
  EXPECT_FALSE(installation.sync());
  EXPECT_EQ(os::read_file(installation.folder / "X"), "somebody's file");
}

/// Lets some operations through, then fails one, as a full disk might, or all that follow, which
/// leaves what a killed process would.
class FailingDisk final : public Disk {
 public:
  // With 2 successes and 1 failure, the third operation fails and the fourth works again.
  FailingDisk(int successes, int failures) : successes_{successes}, failures_{failures} {}

  // The counter drops below zero only at the first operation that is no longer let through.
  [[nodiscard]] bool has_failed() const { return successes_ < 0; }

  os::Io<os::FileInfo> file_info(const os::Path& path) const override {
    QM_TRY(step());
    return Disk::file_info(path);
  }
  os::Io<std::string> read_file(const os::Path& path) const override {
    QM_TRY(step());
    return Disk::read_file(path);
  }
  os::Io<> write_file(const os::Path& path, std::string_view bytes,
                      os::Durability durability) const override {
    // A failing write still leaves the first byte in the file, so a later round meets a truncated
    // file and not just a missing one.
    const auto outcome = step();
    QM_TRY(Disk::write_file(path, outcome ? bytes : bytes.substr(0, 1), durability));
    return outcome;
  }
  os::Io<> create_directories(const os::Path& folder) const override {
    QM_TRY(step());
    return Disk::create_directories(folder);
  }
  os::Io<> rename(const os::Path& from, const os::Path& to) const override {
    QM_TRY(step());
    return Disk::rename(from, to);
  }
  os::Io<> remove_tree(const os::Path& folder) const override {
    QM_TRY(step());
    return Disk::remove_tree(folder);
  }

 private:
  os::Io<> step() const {
    // The short circuit keeps `failures_` untouched until the successes are used up.
    if (--successes_ >= 0 || --failures_ < 0) return {};
    return fail(os::Error{"the disk failed"});
  }

  // Mutable because the operations of `Disk` are const, yet each one has to be counted.
  mutable int successes_;
  mutable int failures_;
};

TEST(Deploy, LosesNothingWhereverItIsInterrupted) {
  int stranded = 0;
  // One failure leaves a working disk for moving the old folder back. A thousand outlast the
  // deployment, so that step fails too.
  for (const int failures : {1, 1000}) {
    for (int successes = 0;; ++successes) {
      SCOPED_TRACE(fmt::format("{} failures after {} operations", failures, successes));
      Installation installation;
      const FailingDisk disk{successes, failures};
      const auto outcome = installation.sync(disk);
      // The round got through without reaching the failure, so every operation has had its turn as
      // the first to fail.
      if (!disk.has_failed()) break;

      EXPECT_THAT(error_of(outcome), testing::EndsWith(": the disk failed"));
      if (os::is_directory(installation.folder / "X")) {
        // `after` is possible despite the error: the new folder is already in place when deleting
        // the backup fails.
        EXPECT_THAT(installation.without_staging(), testing::AnyOf(before, after));
      } else {
        // Takes a failure of the second rename and of moving back, so it happens only in the pass
        // with a thousand failures.
        ++stranded;
      }
      // A working disk must finish from any of these states. When the folder is missing, the
      // player's files have to come back out of the backup.
      ASSERT_OK(installation.sync());
      EXPECT_EQ(installation.without_staging(), after);
    }
  }
  EXPECT_EQ(stranded, 1) << "only a stop between the two renames leaves the folder missing";
}

}  // namespace
}  // namespace qm::release

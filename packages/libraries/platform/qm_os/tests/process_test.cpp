#include "qm_os/process.hpp"

#include "qm_os/environment.hpp"
#include "test_support/programs.hpp"
#include "test_support/sandbox.hpp"
#include "test_support/wait.hpp"

namespace qm::os {
namespace {

using namespace std::chrono_literals;
using test::error_of;
using test::wait_until;

class Programs : public testing::Test {
 protected:
  Programs() { test::copy_program("process-probe", probe); }
  ~Programs() override { stop(); }

  /// Gives what the probe says it was started with.
  std::string start(std::vector<std::string> arguments = {}) {
    EXPECT_OK(start_detached({probe, std::move(arguments), sandbox / "wörk"}));
    EXPECT_TRUE(wait_until([&] { return is_file(sandbox / "wörk/arguments"); }));
    return sandbox.tree("wörk")["arguments"];
  }

  void stop() {
    std::ignore = remove_entry(sandbox / "wörk/stay");
    EXPECT_TRUE(wait_until([&] { return list_pids_by_exe_name(name).value().empty(); }));
  }

  const test::Sandbox sandbox{{{"wörk/stay", ""}}};
  const std::string name = "A " + *sandbox.root().file_name() + ".exe";
  const Path probe = sandbox / "Prögram Files" / name;
};

TEST_F(Programs, ReceiveEachArgumentAsItWasGiven) {
  const std::vector<std::string> arguments{
      "plain",    "--exec=launch WoWF", "",         "tab\there",      R"(say "hi")",
      R"(C:\a\)", R"(C:\a b\)",         R"(a\\"b)", "$HOME %PATH% &", R"(" --smuggled ")"};
  EXPECT_EQ(start(arguments), fmt::format("{}\n", fmt::join(arguments, "\n")));
}

TEST_F(Programs, ThatCannotStartAreAnError) {
  EXPECT_EQ(start_detached({sandbox / "missing.exe"}).error().kind, ErrorKind::not_found);
  EXPECT_FALSE(start_detached({probe, {}, sandbox / "no such folder"}));
  EXPECT_EQ(error_of(start_detached({Path{"sh"}})), "the program's path is not absolute");
  EXPECT_EQ(error_of(start_detached({probe, {std::string{"a\0b", 3}}})),
            "the command holds a NUL character");
}

TEST_F(Programs, DoNotKeepOurLocks) {
  {
    const auto held = File::open(sandbox / "lock", OpenMode::lock);
    ASSERT_OK(held);
    start();
  }
  EXPECT_OK(File::open(sandbox / "lock", OpenMode::lock));
}

TEST_F(Programs, AreFoundByNameUntilTheyExit) {
  const WallTime before = Clock::system().now();
  start();
  const auto ids = list_pids_by_exe_name("a" + name.substr(1)).value();
  ASSERT_EQ(ids.size(), 1U);
  EXPECT_THAT(list_pids_by_exe_name(name.substr(1)).value(), testing::IsEmpty());

  const Process process = Process::open(ids[0]).value().value();
  EXPECT_EQ(process.has_exited(), false);
  EXPECT_EQ(canonical(process.image_path().value()), probe);
  EXPECT_EQ(process.logon_session_id().value(), Process::current()->logon_session_id().value());
  EXPECT_GE(process.start_time().value(), before - 1s);
  EXPECT_LE(process.start_time().value(), Clock::system().now());

  stop();
  EXPECT_TRUE(wait_until([&] { return process.has_exited().value(); }));
  EXPECT_FALSE(Process::open(0x7FFF'FFF0).value());
}

TEST(Environment, TellsSetFromUnset) {
  EXPECT_THAT(environment_variable("PATH"), testing::Optional(testing::Ne("")));
  EXPECT_EQ(environment_variable("WAYPOST_NEVER_SET"), std::nullopt);
}

}  // namespace
}  // namespace qm::os

/*
 * Checks where the WebView2 runtime is looked up, using registry hives redirected to scratch keys
 * and a sandbox of empty files. Each install writes a folder to one hive, and the lookup must then
 * give the library under the right folder.
 */
#include "hosts/windows/webview2/runtime.hpp"

#include "test_support/sandbox.hpp"

namespace qm::shell::webview2 {
namespace {

constexpr std::string_view library = "EBWebView/x64/EmbeddedBrowserWebView.dll";

/// Gives this process an empty hive in place of one of the real ones.
class EmptyHive {
 public:
  EmptyHive(HKEY hive, std::string_view name)
      : hive_{hive},
        path_{os::to_wide(
            fmt::format(R"(Software\Waypost test {} {})", GetCurrentProcessId(), name))} {
    // Both scratch keys lie under the current user, so even the machine's hive needs no
    // administrator rights.
    RegOpenCurrentUser(KEY_ALL_ACCESS, &user_);
    RegCreateKeyW(user_, path_.c_str(), &root_);
    RegOverridePredefKey(hive_, root_);
  }
  ~EmptyHive() {
    // Ends the redirection before the key behind it is closed and deleted.
    RegOverridePredefKey(hive_, nullptr);
    RegCloseKey(root_);
    RegDeleteTreeW(user_, path_.c_str());
    RegCloseKey(user_);
  }

  void install(const os::Path& folder) const {
    const auto text = os::to_wide(folder.text());
    // Creates the subkey if absent. The size is in bytes with the terminating null: 4 UTF-16 units
    // give 10.
    RegSetKeyValueW(
        root_,
        LR"(SOFTWARE\Microsoft\EdgeUpdate\ClientState\{F3017226-FE2A-4295-8BDF-00C3A9A7E4C5})",
        L"EBWebView", REG_SZ, text.c_str(), static_cast<DWORD>(2 * text.size() + 2));
  }

 private:
  HKEY hive_;
  std::wstring path_;
  HKEY user_ = nullptr;
  HKEY root_ = nullptr;
};

TEST(WebView2Runtime, IsTheMachinesOrElseTheUsersAndNeverARelativeOne) {
  const auto of_machine = fmt::format("machine/{}", library);
  const auto of_user = fmt::format("user’s/{}", library);
  const test::Sandbox disk{{{of_machine, ""}, {of_user, ""}}};
  const EmptyHive machine{HKEY_LOCAL_MACHINE, "machine"};
  const EmptyHive user{HKEY_CURRENT_USER, "user"};

  const auto missing = create_environment(disk.root(), [](HRESULT, Object*) { FAIL(); });
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().code, not_installed);

  user.install(disk / "user’s");
  EXPECT_EQ(find_installed_runtime(), disk / of_user);
  // This folder is not on the disk, so the user's entry still wins.
  machine.install(disk / "uninstalled");
  EXPECT_EQ(find_installed_runtime(), disk / of_user);
  machine.install(disk / "machine");
  EXPECT_EQ(find_installed_runtime(), disk / of_machine);

  const auto working_folder = os::canonical(os::Path{"."}).value();
  // From here the relative "machine" would lead to an existing library, so only its being relative
  // can rule it out.
  ASSERT_TRUE(SetCurrentDirectoryW(os::to_wide(disk.root().text()).c_str()));
  machine.install(os::Path{"machine"});
  EXPECT_EQ(find_installed_runtime(), disk / of_user);
  // Windows does not remove a folder that is a process's working folder.
  SetCurrentDirectoryW(os::to_wide(working_folder.text()).c_str());
}

}  // namespace
}  // namespace qm::shell::webview2

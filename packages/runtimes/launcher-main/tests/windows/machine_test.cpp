/*
 * Checks where the launcher looks for Battle.net by writing real uninstall entries to the registry
 * and removing them afterwards. Writing under HKEY_LOCAL_MACHINE ordinarily takes administrator
 * rights.
 */
#include "client/machine.hpp"

#include "qm_os/windows/win32.hpp"
#include "test_support/sandbox.hpp"

namespace waypost {
namespace {

/// Battle.net's uninstall entry in one view of the registry, for as long as this lives.
class UninstallEntry {
 public:
  UninstallEntry(REGSAM view, std::wstring_view location) : view_{view} {
    HKEY key = nullptr;
    RegCreateKeyExW(HKEY_LOCAL_MACHINE, name, 0, nullptr, 0, KEY_SET_VALUE | view, nullptr, &key,
                    nullptr);
    // The size is in bytes and includes the terminating null: the five characters of D:\32 make 2
    // * 5 + 2 = 12. The text must therefore end in a null, as literals do.
    RegSetKeyValueW(key, nullptr, L"InstallLocation", REG_SZ, location.data(),
                    static_cast<DWORD>(2 * location.size() + 2));
    RegCloseKey(key);
  }
  ~UninstallEntry() { RegDeleteKeyExW(HKEY_LOCAL_MACHINE, name, view_, 0); }

 private:
  static constexpr auto name = LR"(SOFTWARE\Microsoft\Windows\CurrentVersion\Uninstall\Battle.net)";

  // Kept for the destructor, which must delete from the same view that was written.
  REGSAM view_;
};

TEST(WindowsMachine, LooksForBattleNetInBothRegistryViewsAndThenInProgramFiles) {
  const UninstallEntry narrow{KEY_WOW64_32KEY, LR"(D:\32)"};
  const UninstallEntry wide{KEY_WOW64_64KEY, LR"(D:\64)"};
  EXPECT_THAT(Machine::system().battle_net_folders(),
              testing::ElementsAre(os::Path{R"(D:\32)"}, os::Path{R"(D:\64)"},
                                   os::Path{R"(C:\Program Files (x86)\Battle.net)"},
                                   os::Path{R"(C:\Program Files\Battle.net)"}));
}

}  // namespace
}  // namespace waypost

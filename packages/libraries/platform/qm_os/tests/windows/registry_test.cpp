#include "qm_os/registry.hpp"

#include "qm_os/windows/win32.hpp"
#include "test_support/result.hpp"

namespace qm::os {
namespace {

TEST(Registry, GivesOnlyValuesOfTheTypeAskedFor) {
  const RegistryKey key{Hive::current_user, R"(Software\Waypost registry test)"};
  const auto path = to_wide(key.path);
  const auto set = [&](const wchar_t* name, DWORD type, const void* data, std::size_t size) {
    RegSetKeyValueW(HKEY_CURRENT_USER, path.c_str(), name, type, data, static_cast<DWORD>(size));
  };
  const std::wstring long_text(1000, L'ü');
  const DWORD number = 7;
  set(L"text", REG_SZ, long_text.c_str(), 2 * long_text.size() + 2);
  set(L"expanding", REG_EXPAND_SZ, L"%PATH%", 14);
  set(L"number", REG_DWORD, &number, sizeof number);

  EXPECT_EQ(read_registry_text(key, "text"), from_wide(long_text));
  EXPECT_EQ(read_registry_number(key, "number"), 7U);
  for (const auto* name : {"expanding", "number", "missing"}) {
    EXPECT_EQ(read_registry_text(key, name), std::nullopt) << name;
  }
  EXPECT_EQ(read_registry_number(key, "text"), std::nullopt);

  RegDeleteKeyW(HKEY_CURRENT_USER, path.c_str());
  EXPECT_EQ(read_registry_text(key, "text"), std::nullopt);
}

}  // namespace
}  // namespace qm::os

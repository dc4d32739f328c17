// A stored value that is not text fails to read. What was converted of it before the fault is
// the refresh token all the same.

#include "qm_os/credential.hpp"

#include "qm_os/windows/win32.hpp"

#include <wincred.h>

#include "names.hpp"
#include "qm_crypto/random.hpp"
#include "test_support/result.hpp"
#include "wiping/freed_blocks.hpp"

namespace waypost {
namespace {

TEST(CredentialManager, WipesAValueThatIsNotText) {
  const auto entry =
      os::Credential::in_system_store("example.quillmere.waypost.wiping-test", "torn");
  const std::string token = crypto::random_token(32);
  std::wstring units = os::to_wide("oidc:" + token) + L'\xD800';
  std::wstring target = L"torn.example.quillmere.waypost.wiping-test";
  CREDENTIALW raw{.Type = CRED_TYPE_GENERIC,
                  .TargetName = target.data(),
                  .CredentialBlobSize = static_cast<DWORD>(units.size() * sizeof(wchar_t)),
                  .CredentialBlob = reinterpret_cast<BYTE*>(units.data()),
                  .Persist = CRED_PERSIST_LOCAL_MACHINE};
  ASSERT_OK(os::check(CredWriteW(&raw, 0)));

  FreedBlocks freed;
  const auto read = entry->read();
  freed.stop();

  EXPECT_FALSE(read) << "a lone surrogate is no text";
  EXPECT_OK(entry->remove());
  EXPECT_THAT(freed.holders({{"the stored refresh token", token}}), testing::IsEmpty());
}

}  // namespace
}  // namespace waypost

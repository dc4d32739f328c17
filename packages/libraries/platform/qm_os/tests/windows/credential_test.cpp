#include "qm_os/credential.hpp"

#include "qm_os/windows/win32.hpp"

#include <wincred.h>

#include "qm_core/owned.hpp"
#include "test_support/result.hpp"

namespace qm::os {
namespace {

// Later versions of the launcher must find what this one stored.
TEST(CredentialManager, HoldsTheAgreedForm) {
  const auto entry = Credential::in_system_store("example.quillmere.test", "form");
  ASSERT_OK(entry->write("a€"));

  CREDENTIALW* found = nullptr;
  ASSERT_OK(check(CredReadW(L"form.example.quillmere.test", CRED_TYPE_GENERIC, 0, &found)));
  const Owned<CREDENTIALW, CredFree> stored{found};
  EXPECT_EQ(stored->Persist, DWORD{CRED_PERSIST_LOCAL_MACHINE});
  EXPECT_THAT(
      std::vector(stored->CredentialBlob, stored->CredentialBlob + stored->CredentialBlobSize),
      testing::ElementsAre(0x61, 0x00, 0xAC, 0x20));

  stored->CredentialBlobSize = 3;
  ASSERT_OK(check(CredWriteW(stored.get(), 0)));
  EXPECT_FALSE(entry->read()) << "half a UTF-16 unit is no text";
  EXPECT_OK(entry->remove());
}

}  // namespace
}  // namespace qm::os

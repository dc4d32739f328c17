#include "qm_os/credential.hpp"

#include "qm_os/windows/win32.hpp"

#include <wincred.h>

#include <array>

#include "qm_core/owned.hpp"
#include "qm_crypto/secret.hpp"

namespace qm::os {
namespace {

// The value is converted by the system, straight into buffers that get wiped.

void wipe_and_free(CREDENTIALW* entry) {
  SecureZeroMemory(entry->CredentialBlob, entry->CredentialBlobSize);
  CredFree(entry);
}

Io<std::string> decode(const CREDENTIALW& entry) {
  if (entry.CredentialBlobSize % sizeof(wchar_t) != 0) {
    return fail(Error::from_code(ERROR_NO_UNICODE_TRANSLATION));
  }
  const std::size_t units = entry.CredentialBlobSize / sizeof(wchar_t);
  if (units == 0) return std::string{};
  std::string text(3 * units, '\0');
  const int length = WideCharToMultiByte(
      CP_UTF8, WC_ERR_INVALID_CHARS, reinterpret_cast<const wchar_t*>(entry.CredentialBlob),
      static_cast<int>(units), text.data(), static_cast<int>(text.size()), nullptr, nullptr);
  if (length == 0) {
    auto error = last_error();
    crypto::wipe(text);  // The system may have converted all but the fault.
    return error;
  }
  text.resize(static_cast<std::size_t>(length));
  return text;
}

class ManagerCredential final : public Credential {
 public:
  ManagerCredential(const std::string& service, const std::string& user)
      : target_{to_wide(user + '.' + service)}, user_{to_wide(user)} {}

  Io<std::optional<std::string>> read() const override {
    CREDENTIALW* found = nullptr;
    if (!CredReadW(target_.c_str(), CRED_TYPE_GENERIC, 0, &found)) {
      if (GetLastError() == ERROR_NOT_FOUND) return std::nullopt;
      return last_error();
    }
    const Owned<CREDENTIALW, wipe_and_free> entry{found};
    return decode(*entry);
  }

  Io<> remove() override {
    return check(CredDeleteW(target_.c_str(), CRED_TYPE_GENERIC, 0) ||
                 GetLastError() == ERROR_NOT_FOUND);
  }

 private:
  Io<> store(std::string_view value) override {
    std::array<wchar_t, max_length> units{};
    const int length = MultiByteToWideChar(CP_UTF8, 0, value.data(), static_cast<int>(value.size()),
                                           units.data(), units.size());
    CREDENTIALW entry{.Type = CRED_TYPE_GENERIC,
                      .TargetName = target_.data(),
                      .CredentialBlobSize = static_cast<DWORD>(length) * DWORD{sizeof(wchar_t)},
                      .CredentialBlob = reinterpret_cast<BYTE*>(units.data()),
                      .Persist = CRED_PERSIST_LOCAL_MACHINE,
                      .UserName = user_.data()};
    auto written = check(CredWriteW(&entry, 0));
    SecureZeroMemory(units.data(), sizeof units);
    return written;
  }

  std::wstring target_;
  std::wstring user_;
};

}  // namespace

std::unique_ptr<Credential> Credential::in_system_store(std::string service, std::string user) {
  return std::make_unique<ManagerCredential>(service, user);
}

}  // namespace qm::os

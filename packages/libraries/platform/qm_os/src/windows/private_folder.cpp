#include "qm_os/private_folder.hpp"

#include "qm_core/owned.hpp"
#include "qm_os/handle.hpp"
#include "qm_os/windows/win32.hpp"

// This needs <windows.h> before it.
#include <sddl.h>

namespace qm::os {
namespace {

/// The user's security identifier, as "S-1-5-…".
Io<std::string> current_user() {
  HANDLE opened = nullptr;
  QM_TRY(check(OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &opened)));
  QM_ASSIGN(const Handle token, Handle::adopt(opened));

  struct {
    TOKEN_USER head;
    BYTE identifier[SECURITY_MAX_SID_SIZE];
  } user{};
  DWORD size = 0;
  QM_TRY(check(GetTokenInformation(token.get(), TokenUser, &user, sizeof user, &size)));
  wchar_t* text = nullptr;
  QM_TRY(check(ConvertSidToStringSidW(user.head.User.Sid, &text)));
  const Owned<wchar_t, LocalFree> owned{text};
  return from_wide(text);
}

/// Takes nothing over from the parent folder, and gives the user full access to all that is below.
Io<Owned<void, LocalFree>> user_only_security() {
  QM_ASSIGN(const auto user, current_user());
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  const auto rules = to_wide(fmt::format("D:P(A;OICI;FA;;;{})", user));
  QM_TRY(check(ConvertStringSecurityDescriptorToSecurityDescriptorW(rules.c_str(), SDDL_REVISION_1,
                                                                    &descriptor, nullptr)));
  return Owned<void, LocalFree>{descriptor};
}

}  // namespace

Io<Path> create_private_folder(std::string_view name) {
  QM_ASSIGN(auto temporary,
            fetch_text([](wchar_t* buffer, DWORD size) { return GetTempPathW(size, buffer); }));
  const Path folder = Path{std::move(temporary)} / name;
  QM_ASSIGN(const auto verbatim, verbatim_path(folder));
  QM_ASSIGN(const auto security, user_only_security());
  SECURITY_ATTRIBUTES attributes{.nLength = sizeof attributes,
                                 .lpSecurityDescriptor = security.get()};
  QM_TRY(check(CreateDirectoryW(verbatim.c_str(), &attributes)));
  return folder;
}

Io<> make_executable(const Path&) { return {}; }

}  // namespace qm::os

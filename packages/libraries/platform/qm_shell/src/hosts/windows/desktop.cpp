/*
 * Wraps the Windows calls for choosing a folder, opening an address and showing an error box, and
 * converts text to wide strings on the way in. Inside, the folder dialog passes on each failed COM
 * call as an error. `show_folder_dialog` then reduces that to a path or nothing, and reports a
 * failure unless it was the user cancelling.
 */
#include "hosts/windows/desktop.hpp"

#include <shellapi.h>
#include <shobjidl.h>

#include "hosts/windows/com.hpp"
#include "qm_core/report.hpp"

namespace qm::shell {
namespace {

com::Outcome<com::Ptr<IShellItem>> item_at(const os::Path& path) {
  return com::receive<IShellItem>([&](IShellItem** out) {
    return SHCreateItemFromParsingName(os::to_wide(path.text()).c_str(), nullptr,
                                       IID_PPV_ARGS(out));
  });
}

com::Outcome<std::string> ask_for_folder(HWND owner, const FolderRequest& request) {
  QM_ASSIGN(const auto dialog, com::receive<IFileOpenDialog>([](IFileOpenDialog** out) {
              return CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER,
                                      IID_PPV_ARGS(out));
            }));
  // Forcing the file system keeps out places that have no path, which GetDisplayName could not
  // give below. FOS_NOCHANGEDIR keeps the dialog from changing the process's working folder.
  QM_TRY(com::check(dialog->SetOptions(FOS_PICKFOLDERS | FOS_FORCEFILESYSTEM | FOS_PATHMUSTEXIST |
                                       FOS_NOCHANGEDIR)));
  QM_TRY(com::check(dialog->SetTitle(os::to_wide(request.title).c_str())));
  if (request.start) {
    // A folder that has gone since is no reason to show no dialog.
    if (const auto start = item_at(*request.start)) dialog->SetFolder(start->get());
  }

  // Cancelling also comes back as a failed code, so it leaves here as an error that the caller
  // tells apart.
  QM_TRY(com::check(dialog->Show(owner)));
  QM_ASSIGN(const auto chosen,
            com::receive<IShellItem>([&](IShellItem** out) { return dialog->GetResult(out); }));
  return com::receive_text(
      [&](wchar_t** out) { return chosen->GetDisplayName(SIGDN_FILESYSPATH, out); });
}

}  // namespace

std::optional<os::Path> show_folder_dialog(HWND owner, const FolderRequest& request) {
  auto folder = ask_for_folder(owner, request);
  if (folder) return os::Path{*std::move(folder)};
  if (folder.error().code != HRESULT_FROM_WIN32(ERROR_CANCELLED)) {
    report("the folder dialog failed: {}", folder.error());
  }
  return std::nullopt;
}

os::Io<> open_in_handler(std::string_view url) {
  // The calling thread may not have entered COM yet, so each call enters an apartment for its own
  // duration.
  const com::Apartment apartment;
  // `request` only points at this text, so it needs a name to live until the call is done.
  const auto address = os::to_wide(url);
  // SEE_MASK_NOASYNC makes the call finish its work before it returns, since the calling thread
  // may run no message loop or end soon after. Without the system's own error box, a failure shows
  // only in the result.
  SHELLEXECUTEINFOW request{.cbSize = sizeof request,
                            .fMask = SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI,
                            .lpVerb = L"open",
                            .lpFile = address.c_str(),
                            .nShow = SW_SHOWNORMAL};
  return os::check(ShellExecuteExW(&request));
}

void show_error_box(std::string_view title, std::string_view message) {
  MessageBoxW(nullptr, os::to_wide(message).c_str(), os::to_wide(title).c_str(),
              MB_ICONERROR | MB_SETFOREGROUND);
}

}  // namespace qm::shell

#pragma once

// Finding and starting the WebView2 runtime.
//
// Microsoft's way in is WebView2Loader.dll, which an application ships itself, and it is used when
// it lies beside the program. Otherwise we do what it does, and load the installed runtime's own
// library. Microsoft promises nothing about that route, so shipping the loader is the remedy
// should it ever change. Either is loaded by its full path alone, and never unloaded.

#include <optional>

#include "hosts/windows/webview2/interfaces.hpp"

namespace qm::shell::webview2 {

/// What every step fails with when no runtime is installed.
inline constexpr HRESULT not_installed = __HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);

/// The library of the runtime installed for the machine, or else of the one for this user.
[[nodiscard]] std::optional<os::Path> find_installed_runtime();

/// After a success `done` is told once, possibly before this returns. What it is lent must be
/// queried for `Environment`.
[[nodiscard]] Outcome<> create_environment(const os::Path& data_folder,
                                           Completed<Object*>::Function done);

}  // namespace qm::shell::webview2

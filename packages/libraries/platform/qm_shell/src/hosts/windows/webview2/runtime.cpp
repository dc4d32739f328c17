/*
 * Starts a WebView2 environment through one of two libraries: the loader beside the program if
 * there is one, otherwise the library that the registry entry of the installed runtime leads to.
 * Both are opened by `load`, which turns an export into a typed function pointer, and both get the
 * same data folder and completion handler. A loader that is present but fails ends the attempt,
 * and the installed runtime is not tried after it.
 */
#include "hosts/windows/webview2/runtime.hpp"

#include <bit>

#include "qm_os/file.hpp"
#include "qm_os/registry.hpp"

namespace qm::shell::webview2 {
namespace {

constexpr std::string_view runtime_key =
    R"(SOFTWARE\Microsoft\EdgeUpdate\ClientState\{F3017226-FE2A-4295-8BDF-00C3A9A7E4C5})";

using CreateByLoader = HRESULT(const wchar_t* runtime_folder, const wchar_t* data_folder,
                               IUnknown* options, Completed<Object*>* handler);
using CreateDirectly = HRESULT(bool, std::int32_t runtime_type, const wchar_t* data_folder,
                               IUnknown* options, Completed<Object*>* handler);

std::optional<os::Path> find_loader() {
  const auto program = os::fetch_text(std::bind_front(GetModuleFileNameW, nullptr));
  const auto folder = program ? os::Path{*program}.parent() : std::nullopt;
  if (!folder) return std::nullopt;
  auto loader = *folder / "WebView2Loader.dll";
  return os::is_file(loader) ? std::optional{std::move(loader)} : std::nullopt;
}

// `Function` must be the export's real signature, because nothing here can check the cast.
// `library` must be a full path, as LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR demands one.
template <class Function>
Outcome<Function*> load(const os::Path& library, const char* name) {
  // What the library needs in turn comes from its own folder or the system's, never from PATH.
  const HMODULE module =
      LoadLibraryExW(os::to_wide(library.text()).c_str(), nullptr,
                     LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32);
  const FARPROC address = module ? GetProcAddress(module, name) : nullptr;
  // One check covers both failures: without a module GetProcAddress is not called, so the last
  // error is still that of LoadLibraryExW.
  if (address == nullptr) return fail(com::Error{HRESULT_FROM_WIN32(GetLastError())});
  return std::bit_cast<Function*>(address);
}

}  // namespace

std::optional<os::Path> find_installed_runtime() {
  for (const auto hive : {os::Hive::local_machine, os::Hive::current_user}) {
    const os::Path folder{
        os::read_registry_text({hive, runtime_key, os::RegistryView::bits32}, "EBWebView")
            .value_or("")};
    auto library = folder / "EBWebView" / "x64" / "EmbeddedBrowserWebView.dll";
    // A relative folder would be resolved against the working folder, and a library found there
    // would run in our process.
    if (folder.is_absolute() && os::is_file(library)) return library;
  }
  return std::nullopt;
}

Outcome<> create_environment(const os::Path& data_folder, Completed<Object*>::Function done) {
  const auto handler = Completed<Object*>::create(Environment::completed_iid, std::move(done));
  const auto folder = os::to_wide(data_folder.text());

  if (const auto loader = find_loader()) {
    QM_ASSIGN(auto* create,
              load<CreateByLoader>(*loader, "CreateCoreWebView2EnvironmentWithOptions"));
    // The null arguments leave the search for a runtime and the options to the loader's defaults.
    return com::check(create(nullptr, folder.c_str(), nullptr, handler.get()));
  }

  const auto runtime = find_installed_runtime();
  if (!runtime) return fail(com::Error{not_installed});
  QM_ASSIGN(auto* create,
            load<CreateDirectly>(*runtime, "CreateWebViewEnvironmentWithOptionsInternal"));
  constexpr std::int32_t installed_runtime = 0;
  return com::check(create(true, installed_runtime, folder.c_str(), nullptr, handler.get()));
}

}  // namespace qm::shell::webview2

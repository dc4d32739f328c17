// The two ways in. Copied beside a program as WebView2Loader.dll, this file is the loader too.

#include "runtime.hpp"

using stand_in::Argument;
using stand_in::Route;

extern "C" __declspec(dllexport) HRESULT CreateWebViewEnvironmentWithOptionsInternal(
    std::uint8_t flag, std::uint32_t runtime_type, Argument data_folder, Argument options,
    Argument handler) {
  if (flag != 1 || runtime_type != 0 || options.word != 0) return E_INVALIDARG;
  return create_environment(Route::direct, data_folder, handler);
}

extern "C" __declspec(dllexport) HRESULT CreateCoreWebView2EnvironmentWithOptions(
    Argument runtime_folder, Argument data_folder, Argument options, Argument handler) {
  if (runtime_folder.word != 0 || options.word != 0) return E_INVALIDARG;
  return create_environment(Route::loader, data_folder, handler);
}

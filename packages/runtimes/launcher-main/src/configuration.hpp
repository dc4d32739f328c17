#pragma once

#include <string_view>

#include "build_settings.hpp"
#include "names.hpp"
#include "qm_shell/context.hpp"

namespace waypost {

inline constexpr std::string_view product_name = "Marrowby’s Waypost";
inline constexpr std::string_view main_window = "main";

/// The page's folder and its two fonts. The build defines this.
[[nodiscard]] shell::Assets page_assets();

/// The window, what its page may load and call, and where updates come from. It reads nothing
/// from outside, so it fails only in a broken build.
[[nodiscard]] Result<shell::AppContext> generate_context(const Trust& trust, shell::Assets assets);

}  // namespace waypost

/*
 * Decides whether a folder holds the supported game, and finds one among the stored and usual
 * places. Every route goes through `check_game_folder`, which derives all paths from the root and
 * then tests the files, their real locations and the flavor text. `current_game_install` looks at
 * the stored folder alone, while `detect_game_install` also searches and stores what it finds.
 */
#include "game_folder.hpp"

#include <algorithm>

#include "qm_core/text.hpp"
#include "qm_os/file.hpp"
#include "state.hpp"

namespace waypost {
namespace {

constexpr std::string_view branch_folder = "_forever_";
constexpr std::uint64_t max_flavor_size = 4096;

os::Path flavor_file_in(const os::Path& root) { return root / ".flavor.info"; }

WowInstall install_at(const os::Path& root) {
  return {"forever", root, root / "Interface" / "AddOns", root / "Wow.exe"};
}

bool has_its_files(const WowInstall& install) {
  if (!os::is_file(install.executable) || !os::is_directory(install.addons_dir)) return false;
  const auto flavor = os::file_info(flavor_file_in(install.root));
  // The size is tested before `check_game_folder` reads the file, so a huge one is never loaded.
  return flavor && flavor->kind == os::FileKind::file && flavor->size <= max_flavor_size;
}

/// The root may be a link. Below it, each path must be its own canonical form.
bool is_contained(const WowInstall& install) {
  // If `D:\Game` links to `E:\Game`, the executable under `D:\Game\_forever_` must resolve to
  // `E:\Game\_forever_\Wow.exe`. An `Interface` folder that links elsewhere fails, and so does a
  // path that cannot be resolved.
  const auto root = os::canonical(install.root);
  if (!root) return false;
  const WowInstall resolved = install_at(*root);
  return os::canonical(flavor_file_in(install.root)) == flavor_file_in(*root) &&
         os::canonical(install.executable) == resolved.executable &&
         os::canonical(install.addons_dir) == resolved.addons_dir;
}

bool is_forever_flavor(std::string_view text) {
  while (text.starts_with(byte_order_mark)) text.remove_prefix(byte_order_mark.size());

  auto lines = split(text, "\n");
  std::ranges::transform(lines, lines.begin(), trim);
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  // Exactly these two lines may remain. Blank lines at the end are dropped above, but one before
  // or between them makes the file fail.
  return lines == std::vector<std::string_view>{"Product Flavor!STRING:0", "wowf"};
}

}  // namespace

json::Value WowInstall::serialize() const {
  return json::Object{
      {"branch", branch}, {"root", root}, {"addonsDir", addons_dir}, {"executable", executable}};
}

std::optional<WowInstall> check_game_folder(const os::Path& folder) {
  const auto name = folder.file_name();
  if (!folder.is_absolute() || !name) return std::nullopt;

  auto install =
      install_at(equal_ignoring_case(*name, branch_folder) ? folder : folder / branch_folder);
  if (!has_its_files(install) || !is_contained(install)) return std::nullopt;
  const auto flavor = os::read_text_file(flavor_file_in(install.root));
  if (!flavor || !is_forever_flavor(*flavor)) return std::nullopt;
  return install;
}

std::vector<os::Path> default_game_folders() {
  return {
      os::Path{R"(C:\Program Files (x86)\World of Warcraft)"},
      os::Path{R"(C:\Program Files\World of Warcraft)"},
      os::Path{R"(D:\World of Warcraft)"},
  };
}

std::optional<WowInstall> find_game_install(const std::optional<os::Path>& preferred) {
  auto candidates = default_game_folders();
  // The preferred folder goes first, so a default is used only when that one fails its check.
  if (preferred) candidates.insert(candidates.begin(), *preferred);
  for (const auto& folder : candidates) {
    if (auto install = check_game_folder(folder)) return install;
  }
  return std::nullopt;
}

std::optional<WowInstall> current_game_install(const LauncherState& launcher) {
  const auto root = launcher.settings_snapshot().wow_root;
  // There is no fallback to the default places, so commands never act on a folder that was not
  // stored.
  return root ? check_game_folder(*root) : std::nullopt;
}

Result<std::optional<WowInstall>> detect_game_install(LauncherState& launcher) {
  const auto stored = launcher.settings_snapshot().wow_root;
  auto install = find_game_install(stored);
  // Writes only when the root differs from the stored one, so repeated status calls do not save
  // again. If nothing is found, the stored folder stays.
  if (install && install->root != stored) QM_TRY(launcher.set_detected_wow_root(*install));
  return install;
}

}  // namespace waypost

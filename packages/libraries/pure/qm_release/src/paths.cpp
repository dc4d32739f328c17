/*
 * Splits a name at both kinds of slash and joins its parts to a folder, or refuses it.
 */
#include "qm_release/paths.hpp"

#include <algorithm>

#include "qm_core/text.hpp"

namespace qm::release {
namespace {

constexpr std::string_view separators = "/\\";

bool names_nothing(std::string_view part) { return part.empty() || part == "."; }

bool leads_out(std::string_view part) {
  return part == ".." || part.contains('\0') || os::has_drive_prefix(part);
}

}  // namespace

std::optional<os::Path> safe_release_join(const os::Path& folder, std::string_view relative) {
  auto parts = split(relative, separators);
  // Has to be asked before the empty parts are erased: "/x" splits into "" and "x", and would pass
  // for plain "x" afterwards.
  const bool is_rooted = parts.front().empty();
  std::erase_if(parts, names_nothing);
  if (is_rooted || parts.empty() || std::ranges::any_of(parts, leads_out)) return std::nullopt;

  os::Path joined = folder;
  for (const auto part : parts) joined = std::move(joined) / part;
  return joined;
}

Deployed<os::Path> join_addon_name(const os::Path& folder, std::string_view name) {
  // "a/" gives two parts, "a" and "", and is refused here, though `safe_release_join` accepts it.
  if (names_nothing(name) || leads_out(name) || split(name, separators).size() > 1) {
    return fail(DeployError{DeployError::PathEscape{std::string{name}}});
  }
  return folder / name;
}

}  // namespace qm::release

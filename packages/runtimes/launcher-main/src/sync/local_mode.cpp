/*
 * Builds add-ons from a developer's workspace and puts them into the AddOns folder with the same
 * planning and deploying code that a service release uses. Entering builds and plans first, so a
 * broken workspace fails before the marker is written; then come the marker, the deploy and a
 * record in each add-on's folder. File contents are looked up by tier and digest in the list that
 * the build returns. Leaving only removes the marker and puts no files back.
 */
#include "sync/local_mode.hpp"

#include <algorithm>
#include <functional>
#include <ranges>

#include "qm_core/text.hpp"
#include "qm_os/file.hpp"
#include "qm_release/builder.hpp"
#include "sync/install.hpp"

namespace waypost {
namespace {

constexpr std::string_view workspace_file = ".waypost-workspace.json";
constexpr std::string_view marker_file = ".waypost-local";
constexpr std::string_view deploy_record_file = ".marrowbys-deploy.json";
constexpr std::string_view deploy_record = R"({"commit":"local","dirty":true,"state":"complete"})";

// The content of the workspace file. The source folder serves twice: its manifest names the
// add-ons, and the build takes generated files from it.
struct Workspace {
  os::Path source;  ///< Holds "manifest.json" and the generated add-ons.
  std::vector<os::Path> built;

  static json::Read<Workspace> deserialize(const json::Value& value) {
    return json::read_record(value, "Workspace", json::required("source", &Workspace::source),
                             json::required("built", &Workspace::built));
  }
};

/// Nothing signs a workspace, so it may replace the maker's own add-ons and no others.
bool has_local_name(const release::SourceAddon& addon) {
  // "Marrowbys_Core" passes, while "MarrowbysCore" lacks the underscore and fails. Asking for word
  // characters throughout also keeps path separators out of a name that becomes a folder.
  return addon.name == "Marrowbys" || (addon.name.starts_with("Marrowbys_") &&
                                       std::ranges::all_of(addon.name, is_word_character));
}

Result<release::BuiltRelease> build_workspace(const os::Path& addons_dir) {
  QM_ASSIGN(const auto description, explain(os::read_file(addons_dir / workspace_file),
                                            "Run vrk run deploy-dev first ({})"));
  QM_ASSIGN(const auto workspace, json::parse_as<Workspace>(description));
  QM_ASSIGN(const auto text, os::read_text_file(workspace.source / "manifest.json"));
  QM_ASSIGN(const auto source, release::parse_source_manifest(text));
  // all_of holds for an empty list, so emptiness needs its own test. A single foreign name refuses
  // the whole workspace.
  if (source.addons.empty() || !std::ranges::all_of(source.addons, has_local_name)) {
    return fail("Invalid local add-on name");
  }
  return explain(release::build_release(source, {.generated_root = workspace.source,
                                                 .built_roots = workspace.built,
                                                 .channel = "local",
                                                 .release = "local"}));
}

// Stands in for the download in deploy_plan. The search is binary, so `files` must be sorted by
// tier and then by digest. Entries that share both have the same content, so the first one will
// do.
Result<std::string> read_local_file(std::span<const release::LocalFile> files, release::Tier tier,
                                    const std::string& digest) {
  const auto key_of = [](const release::LocalFile& file) {
    return std::tie(file.tier, file.sha256);
  };
  // as_const gives this tuple the same type as the one that key_of returns for a const file.
  const auto found =
      std::ranges::equal_range(files, std::tie(std::as_const(tier), digest), {}, key_of);
  if (found.empty()) return fail("Missing local file");
  return explain(os::read_file(found.front().path));
}

}  // namespace

// Looks only for the file; whether its content is usable shows on entering.
bool local_mode_available(const os::Path& addons_dir) {
  return os::is_file(addons_dir / workspace_file);
}

bool local_mode_active(const os::Path& addons_dir) { return os::is_file(addons_dir / marker_file); }

Result<> enter_local_mode(const os::Path& addons_dir) {
  QM_ASSIGN(auto built, build_workspace(addons_dir));
  // No account is involved here that could supply a tier, so the plan is made for pro.
  QM_ASSIGN(const auto checked,
            plan_installation(std::move(built.manifest), addons_dir, release::Tier::pro));

  // Were the marker written after the deploy, one that stopped halfway would leave local builds in
  // a folder that local_mode_active calls normal.
  QM_TRY(os::write_file_atomically(addons_dir / marker_file, "local"));
  // The span refers to `built.files`, which the move of the manifest above left intact and which
  // must live until the deploy ends.
  QM_TRY(deploy_plan(addons_dir, checked, std::bind_front(read_local_file, std::span{built.files}),
                     [](const SyncProgress&) {}));
  // The record says "complete", so it is written only after the whole deploy has succeeded. Every
  // add-on of the manifest gets one, including those that the plan left unchanged.
  for (const auto& name : std::views::keys(checked.manifest.addons)) {
    QM_TRY(os::write_file_atomically(addons_dir / name / deploy_record_file, deploy_record));
  }
  return {};
}

Result<> leave_local_mode(const os::Path& addons_dir) {
  // Leaving a folder that is not in local mode succeeds, so callers need not ask first.
  if (!local_mode_active(addons_dir)) return {};
  return explain(os::remove_entry(addons_dir / marker_file));
}

}  // namespace waypost

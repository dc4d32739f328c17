/*
 * Turns a source list of add-ons into a release manifest and the list of files to publish with it.
 * `build_release` goes through the add-ons in source order; for each one a folder is found,
 * listed, checked by file name and hashed. One `FileIndex` is shared by the whole build, so equal
 * content within a tier is published once, while the manifest still names each path that uses it.
 * The first failure ends the build and no partial release comes back.
 */
#include "qm_release/builder.hpp"

#include <algorithm>
#include <array>
#include <map>
#include <span>

#include "qm_core/match.hpp"
#include "qm_core/text.hpp"
#include "qm_release/listing.hpp"

namespace qm::release {
namespace {

template <class T>
using Built = Result<T, BuildError>;

/// The first file found with each tier and digest.
using FileIndex = std::map<std::pair<Tier, std::string>, os::Path>;

Failure<BuildError> refuse(auto reason) { return {{std::move(reason)}}; }

// The source "generated" looks in the generated root alone. Any other source tries `built_roots`
// in their order, and the first root that has a folder of this name wins, so a later root cannot
// override an earlier one.
Built<os::Path> find_folder(const SourceAddon& addon, const BuildInputs& inputs) {
  const auto roots = addon.source == "generated" ? std::span{&inputs.generated_root, 1}
                                                 : std::span{inputs.built_roots};
  for (const auto& root : roots) {
    if (auto folder = root / addon.name; os::is_directory(folder)) return folder;
  }
  return refuse(BuildError::AddonMissing{addon.name});
}

Built<AddonRelease> build_addon(const SourceAddon& addon, const BuildInputs& inputs,
                                FileIndex& index) {
  QM_ASSIGN(const os::Path folder, find_folder(addon, inputs));
  const auto listing = list_release_files(folder);
  if (!listing) return refuse(BuildError::Io{folder, listing.error()});

  AddonRelease release{.tier = addon.tier, .preserve = addon.preserve_files};
  for (const auto& [relative, path] : *listing) {
    // One such file refuses the whole build instead of being skipped, so that nothing is left out
    // of a release unnoticed.
    if (!is_shippable_file(relative))
      return refuse(BuildError::NotShippable{addon.name + '/' + relative});
    const auto entry = describe_file(path);
    if (!entry) return refuse(BuildError::Io{path, entry.error()});
    // `try_emplace` keeps the path found first. The tier is part of the key, so content shared by
    // a free and a pro add-on gets one entry in each tier.
    index.try_emplace({addon.tier, entry->sha256}, path);
    release.files[relative] = *entry;
  }
  return release;
}

}  // namespace

// A record may also be written as an array, as in `["B", "x", ["keep"], "pro"]`, so the order of
// these fields is part of the format.
json::Read<SourceAddon> SourceAddon::deserialize(const json::Value& value) {
  return json::read_record(value, "SourceAddon", json::required("name", &SourceAddon::name),
                           json::required("source", &SourceAddon::source),
                           json::optional("preserveFiles", &SourceAddon::preserve_files),
                           json::optional("tier", &SourceAddon::tier));
}

json::Read<SourceManifest> SourceManifest::deserialize(const json::Value& value) {
  return json::read_record(value, "SourceManifest",
                           json::required("interface", &SourceManifest::interface),
                           json::required("addons", &SourceManifest::addons));
}

std::string BuildError::fmt() const {
  return match<std::string>(
      reason, [](const Io& io) { return fmt::format("could not read {}: {}", io.path, io.err); },
      [](const Manifest& manifest) { return "addons/manifest.json: " + manifest.message; },
      [](const AddonMissing& addon) {
        return fmt::format("addon {} was not found under any built or generated root", addon.name);
      },
      [](const NotShippable& file) {
        return file.path + " is not a shippable file (.toc .lua .tga .blp LICENSE*)";
      });
}

Built<SourceManifest> parse_source_manifest(std::string_view text) {
  auto manifest = json::parse_as<SourceManifest>(text);
  if (!manifest) return refuse(BuildError::Manifest{manifest.error().fmt()});
  return *std::move(manifest);
}

// Only the last part of the path decides, in lower case: "x/A.TOC" passes by its ending and
// "Licenses" by its start, but "license/a.md" is judged as "a.md" and fails.
bool is_shippable_file(std::string_view relative_path) {
  constexpr std::array extensions{".toc", ".lua", ".tga", ".blp"};
  const auto name = to_lower(split(relative_path, "/").back());
  return name.starts_with("license") || std::ranges::any_of(extensions, [&](const char* extension) {
           return name.ends_with(extension);
         });
}

Built<BuiltRelease> build_release(const SourceManifest& source, const BuildInputs& inputs) {
  BuiltRelease built{.manifest = {.channel = inputs.channel,
                                  .release = inputs.release,
                                  .generated_at = inputs.generated_at,
                                  .interface = source.interface}};
  FileIndex index;
  for (const auto& addon : source.addons) {
    QM_ASSIGN(built.manifest.addons[addon.name], build_addon(addon, inputs, index));
  }
  // The index is a sorted map, so the files come out by tier and then by digest, not in the order
  // of the add-ons.
  for (const auto& [key, path] : index) built.files.push_back({key.second, path, key.first});
  return built;
}

}  // namespace qm::release

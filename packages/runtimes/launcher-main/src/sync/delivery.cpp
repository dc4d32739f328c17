/*
 * Reads a delivered release and turns it into one verified manifest for planning.
 * Delivery::deserialize settles the shape, and verify_delivery sends each shape to its own check.
 * A split delivery is verified part by part and then merged, so plan_installation gets the same
 * kind of manifest either way. Planning, which reads the AddOns folder, starts only after the
 * signature and channel checks have passed.
 */
#include "sync/delivery.hpp"

#include <algorithm>

#include "qm_core/match.hpp"
#include "qm_release/signing.hpp"

namespace waypost {
namespace {

using release::AddonReleases;
using release::ReleaseManifest;

json::Read<Split> deserialize_split(const json::Value& value) {
  return json::read_object(
      value, "Split", json::required("core", &Split::core),
      json::required("guides", &Split::guides), json::required("minimum", &Split::minimum),
      json::required("maximum", &Split::maximum), json::required("format", &Split::format));
}

bool is_guide(const AddonReleases::value_type& addon) {
  return addon.first.starts_with("Marrowbys_Guides_");
}

void extract_guides_addons(AddonReleases& addons) { std::erase_if(addons, is_guide); }

void move_guides_addons(AddonReleases addons, AddonReleases& target) {
  std::erase_if(addons, [](const auto& addon) { return !is_guide(addon); });
  // merge leaves behind any name that the target already has. Guides were erased from the target
  // beforehand, so none can collide.
  target.merge(addons);
}

Result<ReleaseManifest> verify_single(ReleaseManifest manifest, std::string_view channel,
                                      std::string_view key) {
  QM_TRY(explain(release::verify_release_manifest(manifest, key),
                 "the release could not be verified ({})"));
  // A valid signature is not enough: a release signed for another channel than the one asked for
  // is refused.
  if (manifest.channel != channel)
    return fail("expected a {} release, received {}", channel, manifest.channel);
  return manifest;
}

Result<ReleaseManifest> verify_split(Split split, std::string_view channel, std::string_view key) {
  auto& [core, guides, minimum, maximum, format] = split;
  for (const ReleaseManifest* part : {&core, &guides}) {
    QM_TRY(release::verify_release_manifest(*part, key));
    if (part->channel != channel) return fail("Wrong release channel");
  }
  // Both ends of the range are included, and a minimum of 0 is refused whatever the format. With
  // minimum 2 and maximum 4, formats 2 and 4 pass and 5 fails.
  if (minimum == 0 || guides.interface != core.interface || format < minimum || format > maximum) {
    return fail("Incompatible guides and add-on");
  }
  // The guides part needs at least one guide, and the core part at least one add-on that is not a
  // guide. all_of holds for an empty map, so a core without add-ons fails here too.
  if (std::ranges::none_of(guides.addons, is_guide) || std::ranges::all_of(core.addons, is_guide)) {
    return fail("Missing release component");
  }

  // Guides are taken only from the guides part and everything else only from the core part, so
  // neither can supply what belongs to the other.
  extract_guides_addons(core.addons);
  move_guides_addons(std::move(guides.addons), core.addons);
  // Core "1.4" with guides "7" becomes "1.4+7", so new guides alone also give the release a new
  // name.
  core.release += '+' + guides.release;
  core.signature_hex.clear();  // No signature covers the composite.
  // `core` is a binding into `split`, which a plain return would copy.
  return std::move(core);
}

}  // namespace

json::Read<Delivery> Delivery::deserialize(const json::Value& value) {
  if (auto single = Single::deserialize(value)) return Delivery{*std::move(single)};
  if (auto split = deserialize_split(value)) return Delivery{*std::move(split)};
  // The errors of both attempts are dropped, so a bad field in either shape ends in this one
  // message.
  return fail(json::Error{"data did not match any variant of untagged enum Delivery"});
}

Result<Checked> verify_delivery(Delivery delivery, std::string_view channel, std::string_view key,
                                const os::Path& addons_dir, release::Tier tier) {
  auto verified = match<Result<ReleaseManifest>>(
      delivery.shape,
      [&](Delivery::Single& single) { return verify_single(std::move(single), channel, key); },
      [&](Split& split) { return verify_split(std::move(split), channel, key); });
  QM_ASSIGN(ReleaseManifest manifest, std::move(verified));
  return plan_installation(std::move(manifest), addons_dir, tier);
}

}  // namespace waypost

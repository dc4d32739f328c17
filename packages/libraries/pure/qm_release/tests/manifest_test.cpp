/*
 * Holds the release manifest's reader, writer and signature check to exact results. Text goes
 * through the reader and the writer and must come out in one spelling or be refused whole. A
 * manifest signed by a separate Node program must verify, and each edited copy of it must fail
 * with a particular message.
 */
#include "fixtures.hpp"
#include "qm_release/signing.hpp"

namespace qm::release {
namespace {

using test::error_of;

std::string canonical_form(std::string_view text) {
  const auto manifest = json::parse_as<ReleaseManifest>(text);
  return manifest ? json::write(*manifest).value() : "refused";
}

TEST(Manifest, EverySpellingHasOneCanonicalForm) {
  // generated_at is 2^64 - 1, which a pass through a double would change.
  const std::string canonical =
      R"({"contract":2,"channel":"stable","release":"1","generated_at":18446744073709551615,)"
      R"("interface":7,"addons":{"B":{"tier":"pro","preserve":["z","a","z"],"files":{}},)"
      R"("a":{"tier":"free","files":{"x":{"sha256":"d","bytes":3}}}},"signature_hex":""})";
  EXPECT_EQ(canonical_form(canonical), canonical);
  // Arrays stand for objects by position, and the signature may be left off. The second "a"
  // replaces the first, so its tier is free and not pro, and the unknown "extra" is dropped. B
  // sorts before a by byte value, while preserve keeps its order and its repeated z.
  EXPECT_EQ(canonical_form(R"([2, "stable", "1", 18446744073709551615, 7, {
                "a": ["pro", [], {}],
                "a": {"files": {"x": ["d", 3]}, "preserve": [], "tier": "free", "extra": {"tier": 1}},
                "B": [{"pro": null}, ["z", "a", "z"], {}]}])"),
            canonical);
}

TEST(Manifest, NothingIsPartlyAccepted) {
  // In turn: no add-ons, one element too many, a null signature, an add-on without its files, and
  // a size written as 3.0.
  for (const auto* text : {
           R"([2, "stable", "1", 0, 7])",
           R"([2, "stable", "1", 0, 7, {}, "", ""])",
           R"([2, "stable", "1", 0, 7, {}, null])",
           R"([2, "stable", "1", 0, 7, {"a": ["free", []]}])",
           R"([2, "stable", "1", 0, 7, {"a": ["free", [], {"x": ["d", 3.0]}]}])",
       }) {
    EXPECT_EQ(canonical_form(text), "refused") << text;
  }
}

struct Signed {
  std::string key;
  ReleaseManifest manifest;
};

/// A manifest with awkward names, from the stand-in service's signer, which is Node's.
Signed signed_elsewhere() {
  const auto printed = test::run_on_host(
      {"node", test::repository_path("packages/libraries/pure/qm_release/tests/sign.js")});
  return json::read_record(json::parse(printed).value(), "Signed",
                           json::required("key", &Signed::key),
                           json::required("manifest", &Signed::manifest))
      .value();
}

TEST(Signature, HoldsForWhatWasSignedAndNothingElse) {
  const Signed original = signed_elsewhere();
  EXPECT_OK(verify_release_manifest(original.manifest, original.key));

  const std::string forged = "release manifest signature does not verify";
  using Edit = void (*)(Signed&);
  // The message shows which check stops each edit. An empty signature is still valid hex, so it
  // fails only at verification. A key of 63 digits is not whole bytes, while 62 digits decode to
  // 31 bytes, one short of an Ed25519 key. The last case has a bad key too, so its message proves
  // that the contract is checked first.
  for (const auto& [edit, message] : std::vector<std::pair<Edit, std::string>>{
           {[](Signed& s) { s.manifest.addons.at("a").files.at("a.lua").sha256 = "other"; },
            forged},
           {[](Signed& s) { ++s.manifest.addons.at("a").files.at("a.lua").bytes; }, forged},
           {[](Signed& s) { s.manifest.addons.at("a").preserve.pop_back(); }, forged},
           {[](Signed& s) { s.manifest.addons.at("B").tier = Tier::free; }, forged},
           {[](Signed& s) { s.manifest.channel = "beta"; }, forged},
           {[](Signed& s) { s.manifest.signature_hex.clear(); }, forged},
           {[](Signed& s) { s.key = "03" + std::string(62, '0'); }, forged},
           {[](Signed& s) { s.manifest.signature_hex.back() = 'g'; }, "invalid hex encoding"},
           {[](Signed& s) { s.key.resize(63); }, "invalid hex encoding"},
           {[](Signed& s) { s.key.resize(62); }, "invalid ed25519 public key"},
           {[](Signed& s) { s.key = "02" + std::string(62, '0'); }, "invalid ed25519 public key"},
           {[](Signed& s) { s = {"bad key", {.contract = 1}}; },
            "release manifest contract 1 is not 2"},
       }) {
    Signed edited = original;
    edit(edited);
    EXPECT_EQ(error_of(verify_release_manifest(edited.manifest, edited.key)), message);
  }
}

}  // namespace
}  // namespace qm::release

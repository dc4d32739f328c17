/*
 * Tests how folders are listed and how a release is built from them, on small trees of files in a
 * sandbox. The builder tests go through `build`, which wraps a few add-ons in a source manifest,
 * so parsing and building are tested together, down to the texts of their errors.
 */
#include "qm_release/builder.hpp"

#include "fixtures.hpp"
#include "qm_release/listing.hpp"

namespace qm::release {
namespace {

using test::error_of;
using test::Sandbox;

std::vector<std::string> listing_of(const os::Path& root) {
  std::vector<std::string> names;
  const auto files = list_release_files(root).value();
  for (const auto& file : files) names.push_back(file.relative);
  return names;
}

TEST(Listing, IsDepthFirstInByteOrder) {
  const Sandbox sandbox{{{"b.lua", ""}, {"a/y/z.lua", ""}, {"a.lua", ""}, {"C.toc", ""}}};
  // Folders without files leave no trace in the listing.
  ASSERT_OK(os::create_directories(sandbox / "empty/too"));
  // Capitals come before small letters in byte order. The folder "a" sorts before "a.lua" as a
  // name, so its file comes first, although "a.lua" would precede "a/y/z.lua" if whole paths were
  // compared.
  EXPECT_THAT(listing_of(sandbox.root()),
              testing::ElementsAre("C.toc", "a/y/z.lua", "a.lua", "b.lua"));
}

TEST(Listing, FollowsLinksButNotInCircles) {
  const Sandbox sandbox{{{"addon/sub/a.lua", ""}, {"library/b.lua", ""}}};
  // This link leads out of the add-on and is followed. The next leads back to the folder the walk
  // began in, and the last to the library from within itself, so both of these are cut.
  sandbox.link("addon/linked", "library");
  sandbox.link("addon/sub/back", "addon");
  sandbox.link("library/again", "library");
  EXPECT_THAT(listing_of(sandbox / "addon"), testing::ElementsAre("linked/b.lua", "sub/a.lua"));
}

TEST(Builder, OnlyGameFilesAndLicencesShip) {
  for (const auto* path :
       {"a.lua", "x/A.TOC", ".lua", "a.tga", "a.blp", "x/LICENSE.txt", "Licenses"}) {
    EXPECT_TRUE(is_shippable_file(path)) << path;
  }
  // "lua" has no dot, "a.lua/" ends in an empty part, and in "license/a.md" only the folder has
  // the right name.
  for (const auto* path : {"", "lua", "a.lu", "a.lua/", "license/a.md", "a.lua.exe"}) {
    EXPECT_FALSE(is_shippable_file(path)) << path;
  }
}

Result<BuiltRelease, BuildError> build(const Sandbox& sandbox, std::string_view addons) {
  // The manifest is written as an array: 7 is the interface, and the add-ons follow.
  QM_ASSIGN(const auto source, parse_source_manifest(fmt::format("[7, [{}]]", addons)));
  return build_release(source, {.generated_root = sandbox / "generated",
                                .built_roots = {sandbox / "first", sandbox / "second"},
                                .channel = "local",
                                .release = "name"});
}

TEST(Builder, TakesEachAddonFromItsOwnRootAndEachContentOnce) {
  // Files marked "passed over" lie in a root that must not be used: a later one for A, and a built
  // one for the generated G.
  const Sandbox sandbox{{
      {"generated/A/a.lua", "passed over"},
      {"first/A/a.lua", "same"},
      {"first/A/sub/b.lua", "same"},
      {"second/A/a.lua", "passed over"},
      {"second/B/a.lua", "same"},
      {"first/G/g.lua", "passed over"},
      {"generated/G/g.lua", "same"},
  }};
  // The add-ons are given out of order and in both notations, array and object. The source "x"
  // stands for anything other than "generated".
  const auto built = build(
      sandbox, R"(["B", "x", ["keep"], "pro"], {"name": "A", "source": "x"}, ["G", "generated"])");
  ASSERT_OK(built);

  const ReleaseManifest expected{
      .channel = "local",
      .release = "name",
      .interface = 7,
      .addons = {{"A", addon_of({{"a.lua", "same"}, {"sub/b.lua", "same"}})},
                 {"B", addon_of({{"a.lua", "same"}}, {"keep"}, Tier::pro)},
                 {"G", addon_of({{"g.lua", "same"}})}}};
  EXPECT_EQ(json::write(built->manifest), json::write(expected));

  using testing::FieldsAre;
  const auto digest = crypto::sha256_hex("same");
  // Four shipped paths hold the same content, but only two files are published. A and G are both
  // free and share A's first file; B is pro and has its own entry, which sorts last although B was
  // built first.
  EXPECT_THAT(built->files,
              testing::ElementsAre(FieldsAre(digest, sandbox / "first/A/a.lua", Tier::free),
                                   FieldsAre(digest, sandbox / "second/B/a.lua", Tier::pro)));
}

TEST(Builder, SaysWhatIsWrong) {
  const Sandbox sandbox{{{"first/A/docs/README.md", ""}}};
  for (const auto& [addons, message] : std::vector<std::pair<std::string, std::string>>{
           {R"(["A", "x"])",
            "A/docs/README.md is not a shippable file (.toc .lua .tga .blp LICENSE*)"},
           {R"(["A", "generated"])", "addon A was not found under any built or generated root"},
           {R"({"name": "A"})", "addons/manifest.json: missing field `source` at line 1 column 18"},
           {R"(["A"])",
            "addons/manifest.json: invalid length 1, expected struct SourceAddon with 4 elements "
            "at "
            "line 1 column 10"},
       }) {
    // The columns include what `build` puts in front: `[7, [` takes five, so the `["A"]` after it
    // ends in column 10.
    EXPECT_EQ(error_of(build(sandbox, addons)), message);
  }
}

}  // namespace
}  // namespace qm::release

/*
 * Checks what is built into the launcher: the set of shell commands the page may call, and the
 * files served to it. Commands are counted per plugin from their access keys, and embedded files
 * are compared with their sources in the repository.
 */
#include "configuration.hpp"

#include "qm_core/text.hpp"
#include "test_support/sandbox.hpp"

namespace waypost {
namespace {

TEST(Configuration, AllowsThePageAHundredOfTheShellsCommands) {
  const auto context = generate_context(built_in_trust(), {});
  ASSERT_OK(context);

  std::map<std::string_view, int> counts;
  // The separators are single characters, so "plugin:window|minimize" splits into "plugin",
  // "window" and "minimize", and part 1 is the plugin. The expected counts add up to 100, and a
  // key from an unlisted plugin fails the comparison too.
  for (const auto& key : context->access.keys()) ++counts[split(key, ":|").at(1)];
  const std::map<std::string_view, int> expected{
      {"app", 8},       {"event", 4}, {"image", 5},   {"menu", 22},   {"path", 9},
      {"resources", 1}, {"tray", 16}, {"webview", 4}, {"window", 31},
  };
  EXPECT_EQ(counts, expected);
  EXPECT_THAT(context->access.keys(),
              testing::IsSupersetOf({"plugin:window|minimize", "plugin:window|close",
                                     "plugin:window|start_dragging", "plugin:event|listen"}));
}

TEST(Configuration, EmbedsThePagesFolderAndTheFontsByteForByte) {
  for (const auto& [key, bytes] : page_assets()) {
    // For a key such as "/fonts/inter-latin.woff2", part 2 is "inter", the package name. A package
    // with a hyphen in its name would be cut short here.
    const auto font = split(key, "/-");
    const auto source =
        key.ends_with(".woff2")
            ? fmt::format("node_modules/@fontsource/{}/files/{}", font.at(2), split(key, "/").at(2))
            : fmt::format("packages/runtimes/launcher-renderer/public{}", key);
    EXPECT_TRUE(os::read_file(test::repository_path(source)) == bytes) << key;
  }
  // The loop sees just the files that are embedded, so the total is what reveals a missing one.
  EXPECT_EQ(page_assets().size(), 30);
}

}  // namespace
}  // namespace waypost

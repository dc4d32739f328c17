/*
 * Checks how settings are read from settings.json, changed from two threads, and kept when saving
 * fails. Each test works in its own sandbox folder and compares the launcher's values in memory
 * with the file on disk.
 */
#include <thread>

#include "fixtures.hpp"

namespace waypost {
namespace {

using test::Sandbox;
using test::Tree;

// Unknown members are skipped, and a channel may also be an object with one null member. Any other
// flaw discards the whole file: the wrong "Canary" loses the valid "wowRoot" too.
TEST(Settings, AreReadLenientlyOrNotAtAll) {
  const Settings defaults;
  for (const auto& [text, expected] : std::vector<std::pair<std::string, Settings>>{
           {R"({"channel": "beta"})", {.channel = Channel::beta}},
           {R"({"x": [], "wowRoot": "/a", "channel": {"local": null}})",
            {os::Path{"/a"}, Channel::local}},
           {R"({"wowRoot": "/a", "channel": "Canary"})", defaults},
           {R"({"channel": "beta", "channel": "beta"})", defaults},
           {"\uFEFF{\"channel\": \"beta\"}", defaults},
           {R"(["/a", "beta"])", defaults},
       }) {
    const Sandbox sandbox{{{"settings.json", text}}};
    EXPECT_EQ(load_settings(sandbox.root()), expected) << text;
  }
}

TEST(Settings, TheFileAppearsWithTheFirstChangeAndKeepsBothValues) {
  const Sandbox sandbox;
  const auto launcher = launcher_in(sandbox);
  EXPECT_FALSE(os::is_directory(sandbox / "data"));
  {
    // Both setters may run at once, and neither may save over the other's value. Leaving the block
    // joins the thread before the file is read.
    const std::jthread other{[&] { EXPECT_OK(launcher->set_channel(Channel::beta)); }};
    EXPECT_OK(launcher->set_wow_root(os::Path{R"(C:\Spiele\Wöw)"}));
  }
  EXPECT_EQ(sandbox.tree("data"), (Tree{{"settings.json", R"({
  "wowRoot": "C:\\Spiele\\Wöw",
  "channel": "beta"
})"}}));
  EXPECT_EQ(launcher_in(sandbox)->settings_snapshot(), launcher->settings_snapshot());
}

TEST(Settings, AFailedSaveKeepsTheValueInMemoryAndTheOldFile) {
  const Tree old{{"data/settings.json", R"({"wowRoot": "/old"})"}};
  const Sandbox sandbox{old};
  const auto launcher = launcher_in(sandbox);

  // These bytes encode a surrogate, which UTF-8 forbids, so the path cannot be written as JSON.
  // The new value still counts in memory.
  EXPECT_EQ(test::error_of(launcher->set_wow_root(os::Path{"/\xED\xA0\x80"})),
            "could not save settings: path contains invalid UTF-8 characters");
  EXPECT_EQ(launcher->settings_snapshot().wow_root, os::Path{"/\xED\xA0\x80"});
  EXPECT_EQ(sandbox.tree(), old);
}

}  // namespace
}  // namespace waypost

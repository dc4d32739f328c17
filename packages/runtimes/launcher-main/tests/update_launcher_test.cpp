// The rules alone. tests/self-update.test.js runs the whole command.

#include "commands/update_launcher.hpp"

#include <gtest/gtest.h>

namespace waypost {
namespace {

// The running version is 0.2.13. A newer offer needs no notes, while an older one needs notes that
// read exactly "Restore 0.2.13 to" and the offered version. A trailing newline or another starting
// version spoils them, and the same version is refused even with fitting notes. A release
// candidate ranks below its release, so 0.2.13-rc.1 counts as going back.
TEST(SelfUpdate, GoesBackOnlyWhenTheNotesSaySo) {
  struct Case {
    const char* offered;
    std::optional<std::string> notes;
    bool accepted;
  };
  for (const auto& [offered, notes, accepted] : std::vector<Case>{
           {"0.2.14", std::nullopt, true},
           {"0.10.0-rc.1", "anything", true},
           {"0.2.13", "Restore 0.2.13 to 0.2.13", false},
           {"0.2.13-rc.1", std::nullopt, false},
           {"0.2.12", "Restore 0.2.13 to 0.2.12", true},
           {"0.2.12", "Restore 0.2.13 to 0.2.12\n", false},
           {"0.2.12", "Restore 0.2.14 to 0.2.12", false},
           {"0.2.11", "Restore 0.2.13 to 0.2.12", false},
       }) {
    const shell::UpdateOffer offer{Version::parse(offered).value(), notes,
                                   net::Url::parse("https://a.example/").value()};
    EXPECT_EQ(accept_update_version(Version{0, 2, 13}, offer), accepted)
        << offered << ": " << notes.value_or("no notes");
  }
}

TEST(SelfUpdate, ReportsProgressSparingly) {
  const auto events = [](std::optional<std::uint64_t> total) {
    DesktopProgress progress;
    std::string payloads;
    for (std::size_t done = 0; done < 1'000'000; done += 65'536) {
      // Fifteen full chunks make 983,040 bytes, and the last is cut to 16,960.
      const auto payload = progress.add(std::min(65'536UZ, 1'000'000 - done), total);
      if (payload) payloads += json::write(*payload).value();
    }
    return payloads;
  };
  // Reports lie 262,144 bytes apart, as from 65,536 to 327,680. The end is reported early because
  // the total is reached. Without a total nothing marks the end, so the last report stays at
  // 851,968.
  EXPECT_EQ(events(1'000'000),
            "[65536,1000000][327680,1000000][589824,1000000][851968,1000000][1000000,1000000]");
  EXPECT_EQ(events(std::nullopt), "[65536,null][327680,null][589824,null][851968,null]");
}

}  // namespace
}  // namespace waypost

/*
 * Follows journals from the addon's saved Lua file to the launcher. The first tests turn a single
 * character's table into a `Journal` and check which fields, counts and events survive. The
 * `Journals` fixture then writes whole account folders and reads them back, either for one play
 * session, when a start time is given, or as a plain listing without one. The last test lets
 * several users claim the same account at once.
 */
#include <future>

#include "journal/claim.hpp"
#include "journal/reader.hpp"
#include "qm_core/lua_table.hpp"
#include "qm_crypto/digest.hpp"
#include "test_support/sandbox.hpp"

namespace waypost {
namespace {

using namespace std::chrono_literals;
using namespace std::string_literals;
using crypto::sha256_hex;
using test::error_of;
using test::Sandbox;
using testing::ElementsAre;
using testing::IsEmpty;

// The text becomes one global assignment, and the value of that first global is the character's
// table.
Journal journal_of(const std::string& character) {
  return Journal::from_saved("id", parse_saved_variables("c=" + character, "").value()[0].second);
}

TEST(Journal, TakesOnlyWhatIsKnownAndWellFormed) {
  // The rings are walked from the newest item, so the third xp item comes before the first. In the
  // third, 1e12 and infinity are capped at 2147483647 and the unknown `say` is dropped. In the
  // first, a fraction, a negative, a string and nan are dropped, which leaves just the category.
  // "no table" gives no event but is still part of the count of 3. The unknown `chat` ring and the
  // character's name do not appear at all.
  const auto journal = journal_of(R"({
    meta = {level = 60, class = "MAGE", name = "Secret"},
    rings = {
      xp = {max = 9, n = 3, head = 3, items = {
        {u = 1.5, q = -3, lvl = "7", xp = nan}, "no table", {u = 1e12, d = inf, npc = 0, say = 1}}},
      levels = "no table", chat = {max = 1, n = 1, head = 1, items = {{u = 1}}},
      deaths = {max = 5, n = 2},
      quests = {n = 1, items = {{xp = 1, u = 2, q = 3, npc = 4, lvl = 5, item = 6, d = 7}}},
    }})");
  EXPECT_EQ(json::write(journal),
            R"({"character":"id","class":"MAGE","counts":{"deaths":2,"quests":1,"xp":3},"events":[)"
            R"({"category":"quests","d":7,"item":6,"lvl":5,"npc":4,"q":3,"u":2,"xp":1},)"
            R"({"category":"xp","d":2147483647,"npc":0,"u":2147483647},{"category":"xp"}],)"
            R"("level":60})");
}

TEST(Journal, HasNullForALevelOrAClassThatCannotBe) {
  // Levels 0, 101 and 2.5 and the string '9' are refused. So are class names that are empty or
  // contain a space, a digit or an accented letter, and the last one, which has 25 letters.
  for (const auto* meta :
       {"nil", "{level = 0, class = ''}", "{level = 101, class = 'Death Knight'}",
        "{level = 2.5, class = 'Mage1'}", "{level = '9', class = 'Prêtre'}",
        "{class = 'abcdefghijklmnopqrstuvwxy'}"}) {
    EXPECT_EQ(json::write(journal_of("{meta = "s + meta + "}")),
              R"({"character":"id","class":null,"counts":{},"events":[],"level":null})")
        << meta;
  }
}

TEST(Journal, WalksARingBackFromItsHead) {
  std::string items;
  for (int index = 1; index <= 40; ++index) items += fmt::format("{{u = {}}},", index);
  // Gives the count, then the `u` values in the order visited. As item i holds `u = i`, the
  // numbers are also the slots.
  const auto walk = [&](std::string_view ring) {
    const auto journal =
        journal_of(fmt::format("{{rings = {{xp = {{{}, items = {{{}}}}}}}}}", ring, items));
    std::string order = fmt::format("{}:", journal.counts.at("xp"));
    for (const auto& event : journal.events) order += " " + json::write(event.at("u")).value();
    return order;
  };
  // From slot 2 the walk goes to 1, wraps round to 5 and ends at 4, which makes the four items of
  // `n`.
  EXPECT_EQ(walk("max = 5, n = 4, head = 2"), "4: 2 1 5 4");
  // `n` is cut to the ring's size of 3, and head 9 wraps to slot 3. In the next case a negative
  // head also starts at slot 3, the last one.
  EXPECT_EQ(walk("max = 3, n = 9, head = 9"), "3: 3 2 1");
  EXPECT_EQ(walk("max = 3, n = 2, head = -1"), "2: 3 2");
  // Without `max` the ring has a single slot, whatever `n` and `head` say.
  EXPECT_EQ(walk("n = 4, head = 2"), "1: 1");
  EXPECT_EQ(walk("max = 5, n = -1"), "0:");
  // Slots 68 down to 41 are empty and use up 28 of the 30 steps, which leaves two for 40 and 39.
  EXPECT_EQ(walk("max = 100, n = 99, head = 68"), "99: 40 39") << "missing items count towards 30";
  // The count is capped at 100000. After slot 1 the walk wraps to the far end, where there are no
  // items, and the limit on steps keeps it from searching a billion slots.
  EXPECT_EQ(walk("max = 1e9, n = 1e9, head = 1"), "100000: 1");
}

class Journals : public testing::Test {
 protected:
  static std::string file_of(const std::string& account) {
    return "WTF/Account/" + account + "/SavedVariables/Marrowbys.lua";
  }

  /// A character whose last play session began `offset` after the game's start.
  std::string character(std::string_view name, std::chrono::seconds offset = {}) const {
    // `head = 2` selects the second session. The first, at `u = 1`, is there to show that an old
    // session is not taken for the last one.
    return fmt::format(
        "{} = {{rings = {{sessions = {{head = 2, items = {{{{u = 1}}, {{u = {}}}}}}}}}}},", name,
        unix_seconds(start + offset));
  }

  void save(const std::string& account, const std::string& characters,
            const std::string& settings = "['record.sync'] = true") const {
    sandbox.write({{file_of(account), "MarrowbysDB = {settings = {" + settings +
                                          "}, journal = {chars = {" + characters + "}}}"}});
  }

  std::vector<std::string> ids(std::optional<WallTime> since) const {
    const auto scan = read_journals(sandbox.root(), "user", since).value();
    // An account key is expected just when a session was asked for and some journal belongs to it.
    // A plain listing may cover several accounts and has none.
    EXPECT_EQ(scan.account_key.has_value(), since && !scan.journals.empty());
    std::vector<std::string> found;
    for (const auto& journal : scan.journals) found.push_back(journal.character);
    return found;
  }

  static std::string id(const std::string& account, const std::string& name) {
    // The zero bytes keep the three parts apart, so different splits of the same letters give
    // different ids. The `s` suffix matters: as a plain C string the literal would end at its zero
    // byte.
    return sha256_hex("user\0"s + account + '\0' + name);
  }

  const Sandbox sandbox;
  // Saved times are in whole seconds, so the start is rounded down to match them. Being a minute
  // ago, it lies before the files that the tests write now.
  const WallTime start = std::chrono::floor<std::chrono::seconds>(Clock::system().now() - 1min);
};

TEST_F(Journals, OfASessionAreThoseOfTheCharactersPlayedInIt) {
  // "before" misses the session by a second and "future" lies ahead of the present. The numeric
  // key and `odd`, which is no table, are not characters at all. `blank` is one without sessions,
  // so the plain listing has five: now, before, future, later and blank.
  save("A", character("now") + character("before", -1s) + character("future", 1h) +
                character("[1]") + "odd = 1, blank = {}," + character("later", 9s));
  EXPECT_THAT(ids(start), ElementsAre(id("A", "now"), id("A", "later")));
  // The account key is a hash of the account's folder name alone, so it is the same for different
  // users, unlike a character's id.
  EXPECT_EQ(read_journals(sandbox.root(), "user", start)->account_key, sha256_hex("A"));
  EXPECT_EQ(ids(std::nullopt).size(), 5U);

  test::run_on_host({"touch", "--date=2 minutes ago", sandbox / file_of("A")});
  EXPECT_THAT(ids(start), IsEmpty()) << "the file is older than the session";
}

TEST_F(Journals, OfASessionNeedTheSwitches) {
  // `record.sync` must be exactly true. The other two switches may be absent, but if present they
  // must be true as well: 'yes' is refused like false.
  const std::pair<std::string, bool> cases[] = {
      {"['record.sync'] = true, record = true, ['record.journal'] = true", true},
      {"", false},
      {"['record.sync'] = false", false},
      {"['record.sync'] = 1", false},
      {"['record.sync'] = true, record = false", false},
      {"['record.sync'] = true, ['record.journal'] = false", false},
      {"['record.sync'] = true, record = 'yes'", false},
  };
  for (const auto& [settings, allowed] : cases) {
    save("A", character("hero"), settings);
    EXPECT_EQ(ids(start).size(), allowed ? 1U : 0U) << settings;
    // A plain listing ignores the switches.
    EXPECT_EQ(ids(std::nullopt).size(), 1U);
  }
}

TEST_F(Journals, OfASessionComeFromOneAccount) {
  save("A", character("hero"));
  // This account's last session began an hour too early, so it does not compete with A. Once it
  // has one in the same session, the choice is ambiguous and the reading fails.
  save("B", character("hero", -1h));
  EXPECT_THAT(ids(start), ElementsAre(id("A", "hero")));
  save("B", character("hero"));
  EXPECT_EQ(error_of(read_journals(sandbox.root(), "user", start)), "Multiple active accounts");
  EXPECT_THAT(ids(std::nullopt), testing::UnorderedElementsAre(id("A", "hero"), id("B", "hero")));
}

TEST_F(Journals, AreNotReadFromOddPlacesOrHugeFiles) {
  save("A", character("hero"));
  // This is not valid Lua, and one unreadable file fails the whole reading, so success proves that
  // none of the decoys was opened.
  const std::string damaged = "this would fail the call";
  sandbox.write({{"WTF/Account/case/savedvariables/Marrowbys.lua", damaged},
                 {file_of("folder") + "/file", damaged},
                 {file_of("huge"), damaged},
                 {file_of("other"), "OtherDB = {} MarrowbysDB = nil"},
                 {"WTF/Account/inner link/file", ""},
                 {"outside/SavedVariables/Marrowbys.lua", damaged}});
  sandbox.link("WTF/Account/link", "outside");
  sandbox.link("WTF/Account/inner link/SavedVariables", "outside/SavedVariables");
  // This makes the file one byte longer than 64 MiB without writing that much data.
  test::run_on_host({"truncate", "--size=67108865", sandbox / file_of("huge")});
  EXPECT_THAT(ids(std::nullopt), ElementsAre(id("A", "hero")));
}

TEST_F(Journals, ThatCannotBeReadGiveASentence) {
  EXPECT_EQ(error_of(list_journals(sandbox / "gone", "user")), "Check the game folder");
  EXPECT_EQ(error_of(list_journals(sandbox.root(), "user")),
            "No WoW accounts found. Exit WoW after playing first.");
  save("A", character("hero"));
  // Account A is still readable, but the listing fails as a whole and does not return a partial
  // result.
  sandbox.write({{file_of("B"), "MarrowbysDB = {"}});
  EXPECT_EQ(error_of(list_journals(sandbox.root(), "user")),
            "Could not read the journal. Exit WoW and try again.");
}

TEST(JournalAccounts, BelongToTheFirstOfAllWhoClaimThem) {
  const Sandbox sandbox;
  const auto claim = [&](std::size_t user) {
    return claim_journal_account(sandbox / "data", "key", std::to_string(user)).value();
  };
  std::vector<std::future<bool>> claims;
  for (std::size_t user = 0; user < 8; ++user) {
    // Without `std::launch::async` the claims could be put off until `get()` and run one after
    // another, with no race between them.
    claims.push_back(std::async(std::launch::async, claim, user));
  }
  std::vector<std::size_t> winners;
  for (std::size_t user = 0; user < claims.size(); ++user) {
    if (claims[user].get()) winners.push_back(user);
  }

  ASSERT_EQ(winners.size(), 1U);
  // Claiming again succeeds for the owner, so a claim can be repeated freely, while a latecomer is
  // refused.
  EXPECT_TRUE(claim(winners[0]));
  EXPECT_FALSE(claim(99));
  // The account's file holds a hash of the user and not the user's id. Comparing the whole tree
  // also shows that the losers left no files behind.
  EXPECT_EQ(sandbox.tree("data"),
            (test::Tree{{"journal-accounts/key", sha256_hex(std::to_string(winners[0]))}}));
}

}  // namespace
}  // namespace waypost

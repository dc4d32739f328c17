/*
 * Finds the add-on's saved file in each account folder, parses it and gathers the journals of its
 * characters. `read_journals` walks the folders, `is_worth_reading` rejects files before they are
 * loaded, and `journals_in` picks the characters. A session start adds stricter tests in both
 * helpers and allows just one account to have matches. `list_journals` takes the same walk without
 * them.
 */
#include "journal/reader.hpp"

#include <algorithm>
#include <iterator>

#include "qm_core/lua_table.hpp"
#include "qm_core/text.hpp"
#include "qm_crypto/digest.hpp"
#include "qm_os/file.hpp"

namespace waypost {
namespace {

constexpr std::string_view file_name = "Marrowbys.lua";
constexpr std::uint64_t max_file_size = 64 * 1024 * 1024;

/// `file` must be its own canonical form: in this letter case, and with no link on the way.
bool is_worth_reading(const os::Path& file, std::optional<WallTime> session_start) {
  if (os::canonical(file) != file) return false;
  const auto info = os::file_info(file);
  // The size is tested before loading, so an oversized file never fills memory. A file last
  // written before the session began cannot hold that session.
  return info && info->kind == os::FileKind::file && info->size <= max_file_size &&
         !(session_start && info->modified < *session_start);
}

Result<LuaGlobals> load(const os::Path& file) {
  QM_ASSIGN(const auto text, explain(os::read_file(file), "Could not read Marrowby's journal"));
  return explain(parse_saved_variables(text, file_name),
                 "Could not read the journal. Exit WoW and try again.");
}

/// Uploading must have been switched on, and recording not off.
bool allows_automatic_sync(const LuaValue& settings) {
  const auto is_on = [&](std::string_view name) { return settings[name].as_bool() == true; };
  // A setting that is absent counts as on here, but one that is present must be true.
  const auto is_not_off = [&](std::string_view name) {
    return settings[name].is_nil() || is_on(name);
  };
  return is_on("record.sync") && is_not_off("record") && is_not_off("record.journal");
}

std::vector<Journal> journals_in(const LuaValue& database, std::string_view user_id,
                                 std::string_view account, std::optional<WallTime> session_start) {
  const LuaTable* characters = database["journal"]["chars"].as_table();
  if (!characters || (session_start && !allows_automatic_sync(database["settings"]))) return {};

  std::vector<Journal> journals;
  for (const auto& [key, saved] : characters->entries()) {
    const auto* name = std::get_if<std::string_view>(&key);
    if (!name || !saved.as_table()) continue;
    if (session_start && !played_between(saved, *session_start, Clock::system().now())) continue;
    // The zero bytes keep the parts apart: without them "ab" and "c" would hash like "a" and "bc".
    // With the user's id included, the same character gets a different digest for each user.
    const auto identity = fmt::format("{1}{0}{2}{0}{3}", '\0', user_id, account, *name);
    journals.push_back(Journal::from_saved(crypto::sha256_hex(identity), saved));
  }
  return journals;
}

}  // namespace

Result<JournalScan> read_journals(const os::Path& game_folder, std::string_view user_id,
                                  std::optional<WallTime> session_start) {
  // `is_worth_reading` compares each path with its canonical form, so the root must be canonical
  // first. Otherwise a root spelled in another letter case would make every file fail.
  QM_ASSIGN(const auto root, explain(os::canonical(game_folder), "Check the game folder"));
  const os::Path accounts_folder = root / "WTF" / "Account";
  QM_ASSIGN(const auto accounts, explain(os::list_directory(accounts_folder),
                                         "No WoW accounts found. Exit WoW after playing first."));

  JournalScan scan;
  for (const auto& [account, kind] : accounts) {
    if (kind != os::FileKind::directory || !is_valid_utf8(account)) continue;
    const os::Path file = accounts_folder / account / "SavedVariables" / file_name;
    if (!is_worth_reading(file, session_start)) continue;

    QM_ASSIGN(const auto globals, load(file));
    auto journals =
        journals_in(find_global(globals, "MarrowbysDB"), user_id, account, session_start);
    if (session_start && !journals.empty()) {
      // The result has room for one key, so a second account with matching journals is an error.
      // Accounts without any do not count.
      if (scan.account_key) return fail("Multiple active accounts");
      // Leaves out the user's id, so that two users of one game account meet at the same claim
      // marker.
      scan.account_key = crypto::sha256_hex(account);
    }
    std::ranges::move(journals, std::back_inserter(scan.journals));
  }
  return scan;
}

Result<std::vector<Journal>> list_journals(const os::Path& game_folder, std::string_view user_id) {
  QM_ASSIGN(auto scan, read_journals(game_folder, user_id, std::nullopt));
  // A plain return would copy the vector, since it is a member and not a local variable.
  return std::move(scan.journals);
}

}  // namespace waypost

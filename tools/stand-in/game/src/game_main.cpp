// Stands in for the game, which writes its saved variables only as it quits. Each file in the
// folder "unsaved" then becomes the "Marrowbys.lua" of the game account that it is named after.

#include "qm_os/file.hpp"
#include "stand_in.hpp"

namespace stand_in {
namespace {

Result<> run() {
  QM_TRY(run_until_stopped());

  const os::Path unsaved{"unsaved"};
  if (!os::is_directory(unsaved)) return {};
  QM_ASSIGN(const auto accounts, os::list_directory(unsaved));
  for (const auto& account : accounts) {
    QM_ASSIGN(const auto text, os::read_file(unsaved / account.name));
    const auto folder = os::Path{"WTF"} / "Account" / account.name / "SavedVariables";
    QM_TRY(os::write_file_atomically(folder / "Marrowbys.lua", text));
  }
  return explain(os::remove_tree(unsaved));
}

}  // namespace
}  // namespace stand_in

int main() { return stand_in::exit_code(stand_in::run()); }

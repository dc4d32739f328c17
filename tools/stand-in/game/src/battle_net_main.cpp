// Stands in for Battle.net. Without an argument it shows its window and stays. With the launch
// argument it starts the game whose folder the file "game" names, and leaves.

#include "qm_os/file.hpp"
#include "qm_os/process.hpp"
#include "qm_os/program.hpp"
#include "stand_in.hpp"

namespace stand_in {
namespace {

Result<> run(const std::vector<std::string>& command_line) {
  if (command_line.size() == 1) {
    show_window("Battle.net");
    return explain(run_until_stopped());
  }
  if (command_line.size() != 2 || command_line[1] != "--exec=launch WoWF") {
    return fail("not a launch request: {}", fmt::join(command_line, " | "));
  }
  QM_ASSIGN(const auto game, os::read_text_file(os::Path{"game"}));
  const os::Path folder{game};
  return explain(os::start_detached({folder / "Wow.exe", {}, folder}));
}

}  // namespace
}  // namespace stand_in

int main() { return stand_in::exit_code(stand_in::run(qm::os::command_line())); }

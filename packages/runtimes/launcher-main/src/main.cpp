/*
 * Runs the launcher with its desktop host and exits with its result.
 */
#include "qm_os/program.hpp"
#include "startup.hpp"

int main() {
  using namespace waypost;
  os::exit_process(launcher_main(shell::make_desktop_host(), os::command_line()));
}

/*
 * Ties a process's lifetime to a marker file in its working folder, and turns a result into an
 * exit code.
 */
#include "stand_in.hpp"

#include "qm_core/report.hpp"
#include "qm_os/file.hpp"

namespace stand_in {

os::Io<> run_until_stopped() {
  const os::Path marker{"running"};
  QM_TRY(os::write_file(marker, ""));
  while (os::is_file(marker)) {
    // Runs on each pass, so that a window stays responsive between the short sleeps.
    handle_window_messages();
    Clock::system().sleep_for(std::chrono::milliseconds{50});
  }
  return {};
}

int exit_code(const Result<>& outcome) {
  if (!outcome) report("{}", outcome.error());
  return outcome ? 0 : 1;
}

}  // namespace stand_in

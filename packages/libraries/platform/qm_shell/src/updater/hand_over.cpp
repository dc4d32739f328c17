/*
 * Writes an update's installer to a new private folder and starts it detached, so that it can
 * outlive this process. `start_installer` owns the folder until the start succeeds: on failure it
 * removes the folder, and on success it leaves it to the running installer.
 */
#include "updater/hand_over.hpp"

#include <stdexcept>
#include <tuple>

#include "qm_core/text.hpp"
#include "qm_crypto/random.hpp"
#include "qm_os/file.hpp"
#include "qm_os/private_folder.hpp"
#include "qm_os/process.hpp"

namespace qm::shell {
namespace {

std::string_view switch_for(InstallMode mode) {
  switch (mode) {
    case InstallMode::quiet: return "/S";
  }
  // Reached only by a value that is not an enumerator.
  throw std::invalid_argument{"no such install mode"};
}

os::Io<> start_in(const os::Path& folder, std::string_view installer, InstallMode mode,
                  std::span<const std::string> arguments) {
  os::Command command{
      .program = folder / "setup.exe",
      .arguments = {std::string{switch_for(mode)},
                    fmt::format("/WAIT={}", os::current_process_id()), "/RUN"},
      .folder = folder,  // Windows looks for libraries in the working folder too.
  };
  // The caller's arguments must come last, behind "/RUN", as they are meant for the new program.
  command.arguments.insert(command.arguments.end(), arguments.begin(), arguments.end());
  QM_TRY(os::write_file(command.program, installer));
  QM_TRY(os::make_executable(command.program));
  return os::start_detached(command);
}

}  // namespace

os::Io<> start_installer(std::string_view owner, std::string_view installer, InstallMode mode,
                         std::span<const std::string> arguments) {
  // 16 random bytes give 32 hex digits, so names of separate updates don't collide in practice.
  const auto name = fmt::format("{}-update-{}", owner, hex_encode(crypto::random_bytes(16)));
  QM_ASSIGN(const os::Path folder, os::create_private_folder(name));
  auto started = start_in(folder, installer, mode, arguments);
  // The outcome of the removal is dropped, since the caller needs the error that stopped the
  // start.
  if (!started) std::ignore = os::remove_tree(folder);
  return started;
}

}  // namespace qm::shell

#pragma once

#include <span>
#include <string>
#include <string_view>

#include "qm_os/error.hpp"
#include "qm_shell/context.hpp"

namespace qm::shell {

/// Writes the installer into the new private folder "{owner}-update-{random}", and starts it as
///
///     setup.exe {mode} /WAIT={this process} /RUN {arguments}
///
/// which asks it to run in that mode, to wait until we have ended, and to start the new program
/// with `arguments`. The quiet mode is "/S": it shows nothing. A failure leaves nothing behind.
[[nodiscard]] os::Io<> start_installer(std::string_view owner, std::string_view installer,
                                       InstallMode mode, std::span<const std::string> arguments);

}  // namespace qm::shell

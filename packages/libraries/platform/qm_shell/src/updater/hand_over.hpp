#pragma once

#include <span>
#include <string>
#include <string_view>

#include "qm_os/error.hpp"

namespace qm::shell {

/// Writes the installer into the new private folder "{owner}-update-{random}", and starts it as
///
///     setup.exe /S /WAIT={this process} /RUN {arguments}
///
/// which asks it to show nothing, to wait until we have ended, and to start the new program with
/// `arguments`. A failure leaves nothing behind.
[[nodiscard]] os::Io<> start_installer(std::string_view owner, std::string_view installer,
                                       std::span<const std::string> arguments);

}  // namespace qm::shell

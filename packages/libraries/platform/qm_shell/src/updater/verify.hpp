#pragma once

#include <string_view>

#include "qm_shell/context.hpp"
#include "qm_shell/updater.hpp"

namespace qm::shell {

/// Succeeds only if the configured key signed `installer`, and did so for the offered version.
[[nodiscard]] Result<> verify_installer(const UpdaterSettings& settings, const UpdateOffer& offer,
                                        std::string_view installer);

}  // namespace qm::shell

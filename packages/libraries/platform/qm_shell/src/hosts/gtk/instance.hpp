#pragma once

#include <gio/gio.h>

#include "hosts/gtk/glib.hpp"
#include "qm_shell/host.hpp"

namespace qm::shell::gtk {

/// Owns `identifier` on the session bus for as long as the result lives, and tells `events` of
/// later starts. Null if another process owns it; that one has then been handed `command_line`.
[[nodiscard]] Result<Object<GApplication>> claim_bus_name(const std::string& identifier,
                                                          std::span<const std::string> command_line,
                                                          HostEvents& events);

}  // namespace qm::shell::gtk

#pragma once

#include <gtk/gtk.h>

#include "qm_shell/host.hpp"

namespace qm::shell::gtk {

[[nodiscard]] PageChannel web_view_channel();

/// A WebKit view that is already loading the page. It keeps what it stores under `data_folder`.
[[nodiscard]] GtkWidget* create_web_view(const Page& page, Color background,
                                         const os::Path& data_folder, HostEvents& events);

void send_to_web_view(GtkWidget* view, std::string_view text);

}  // namespace qm::shell::gtk

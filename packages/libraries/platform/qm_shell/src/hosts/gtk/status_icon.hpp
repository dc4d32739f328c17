#pragma once

#include <gtk/gtk.h>

#include <memory>

#include "hosts/gtk/glib.hpp"
#include "qm_shell/host.hpp"

namespace qm::shell::gtk {

/// An icon in the X11 system tray, for as long as this lives.
class StatusIcon {
 public:
  /// Fails unless a tray is running, since an icon that nobody shows would strand a hidden window.
  [[nodiscard]] static Result<std::unique_ptr<StatusIcon>> create(const Tray& tray,
                                                                  HostEvents& events);

 private:
  StatusIcon(const Tray& tray, HostEvents& events);
  void add_menu_item(const MenuItem& item);

  HostEvents& events_;
  Owned<GtkWidget, gtk_widget_destroy> menu_{gtk_menu_new()};
  Object<GtkStatusIcon> icon_;
};

}  // namespace qm::shell::gtk

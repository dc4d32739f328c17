// GTK 3 calls its status icon deprecated, and has nothing in its place.
#define GDK_DISABLE_DEPRECATION_WARNINGS

#include "hosts/gtk/status_icon.hpp"

#include <gdk/gdkx.h>

namespace qm::shell::gtk {
namespace {

// On X11 a running tray owns a selection named after its screen, such as _NET_SYSTEM_TRAY_S0 for
// screen 0. No owner means no tray.
bool desktop_has_tray() {
  // The calls below work only on an X11 display, so others, such as Wayland, are ruled out first.
  if (!GDK_IS_X11_DISPLAY(gdk_display_get_default())) return false;
  const auto selection = fmt::format("_NET_SYSTEM_TRAY_S{}", gdk_x11_get_default_screen());
  return XGetSelectionOwner(gdk_x11_get_default_xdisplay(),
                            gdk_x11_get_xatom_by_name(selection.c_str())) != None;
}

Object<GdkPixbuf> to_pixbuf(const Image& image) {
  // g_bytes_new copies the pixels, so the pixbuf does not depend on `image` staying alive.
  const Owned<GBytes, g_bytes_unref> pixels{g_bytes_new(image.rgba.data(), image.rgba.size())};
  // Rows follow each other without padding at four bytes a pixel: an image 32 wide has rows of 128
  // bytes.
  return Object<GdkPixbuf>{gdk_pixbuf_new_from_bytes(pixels.get(), GDK_COLORSPACE_RGB, true, 8,
                                                     image.width, image.height, 4 * image.width)};
}

}  // namespace

Result<std::unique_ptr<StatusIcon>> StatusIcon::create(const Tray& tray, HostEvents& events) {
  if (!desktop_has_tray()) return fail("the desktop has no notification area");
  // The constructor is private, so std::make_unique cannot reach it.
  return std::unique_ptr<StatusIcon>{new StatusIcon{tray, events}};
}

StatusIcon::StatusIcon(const Tray& tray, HostEvents& events)
    : events_{events}, icon_{gtk_status_icon_new_from_pixbuf(to_pixbuf(tray.image).get())} {
  gtk_status_icon_set_title(icon_.get(), tray.id.c_str());
  gtk_status_icon_set_tooltip_text(icon_.get(), tray.tooltip.c_str());
  for (const MenuItem& item : tray.menu) add_menu_item(item);

  // The handlers keep a bare `this`, so the object must not move. `create` puts it on the heap for
  // good.
  connect(icon_.get(), "activate", this, [](void*, StatusIcon* self) {
    self->events_.on_tray_event(
        {TrayEvent::Kind::click, TrayEvent::Button::left, TrayEvent::State::up});
  });
  connect(icon_.get(), "popup-menu", this, [](void*, guint, guint, StatusIcon* self) {
    gtk_menu_popup_at_pointer(GTK_MENU(self->menu_.get()), nullptr);
  });
}

void StatusIcon::add_menu_item(const MenuItem& item) {
  GtkWidget* widget = gtk_menu_item_new_with_label(item.text.c_str());
  // The widget's name carries the item's id, so one handler serves the whole menu and reads back
  // which entry was chosen.
  gtk_widget_set_name(widget, item.id.c_str());
  connect(widget, "activate", this, [](GtkWidget* chosen, StatusIcon* self) {
    self->events_.on_tray_menu_event(gtk_widget_get_name(chosen));
  });
  gtk_menu_shell_append(GTK_MENU_SHELL(menu_.get()), widget);
  // Menu items start out hidden in GTK 3.
  gtk_widget_show(widget);
}

}  // namespace qm::shell::gtk

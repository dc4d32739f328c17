// The least that a WebKitGTK program can be: a window of the launcher's size with an empty page.
// The page's background is a gradient, so that `await-picture` can tell when it has been painted.

#include <webkit2/webkit2.h>

int main() {
  gtk_init(nullptr, nullptr);
  GtkWidget* view = webkit_web_view_new();
  webkit_web_view_load_html(
      WEBKIT_WEB_VIEW(view),
      "<!doctype html><html style='background: linear-gradient(to right, black, white)'>", nullptr);
  gtk_widget_set_size_request(view, 1000, 640);

  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_decorated(GTK_WINDOW(window), false);
  gtk_window_set_position(GTK_WINDOW(window), GTK_WIN_POS_CENTER);
  gtk_container_add(GTK_CONTAINER(window), view);
  gtk_widget_show_all(window);
  gtk_main();
}

// The program has no developer tools. This lets a scenario look into its page all the same, without
// changing it: GTK loads the library when GTK_MODULES names it.
//
// It talks on file descriptor 3. Each line in is the percent-encoded body of an async function. The
// line out is the function's value as JSON, or is empty if there was no page to run it to its end.
// An empty line in asks instead for the bytes that the program has allocated and not yet freed.

#include <malloc.h>
#include <webkit2/webkit2.h>

#include <cstdio>

namespace {

constexpr int descriptor = 3;

WebKitWebView* find_view() {
  WebKitWebView* view = nullptr;
  GList* windows = gtk_window_list_toplevels();
  for (const GList* window = windows; window; window = window->next) {
    GtkWidget* content = gtk_bin_get_child(GTK_BIN(window->data));
    if (WEBKIT_IS_WEB_VIEW(content)) view = WEBKIT_WEB_VIEW(content);
  }
  g_list_free(windows);
  return view;
}

void answer(GObject* view, GAsyncResult* result, void*) {
  g_autoptr(JSCValue) value =
      webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(view), result, nullptr);
  g_autofree char* json = value ? jsc_value_to_json(value, 0) : nullptr;
  dprintf(descriptor, "%s\n", json ? json : "");
}

gboolean run_next(GIOChannel* channel, GIOCondition, void*) {
  g_autofree char* line = nullptr;
  if (g_io_channel_read_line(channel, &line, nullptr, nullptr, nullptr) != G_IO_STATUS_NORMAL) {
    return G_SOURCE_REMOVE;
  }
  if (*line == '\n') {
    const auto heap = mallinfo2();
    dprintf(descriptor, "%zu\n", heap.uordblks + heap.hblkhd);
    return G_SOURCE_CONTINUE;
  }
  g_autofree char* body = g_uri_unescape_string(line, nullptr);
  webkit_web_view_call_async_javascript_function(find_view(), body, -1, nullptr, nullptr, nullptr,
                                                 nullptr, answer, nullptr);
  return G_SOURCE_CONTINUE;
}

}  // namespace

extern "C" void gtk_module_init(int*, char***) {
  g_unsetenv("GTK_MODULES");  // WebKit's own processes use GTK too.
  g_io_add_watch(g_io_channel_unix_new(descriptor), G_IO_IN, run_next, nullptr);
}

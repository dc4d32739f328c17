// The least that lets the whole program run on Linux, where it is developed.

#include <gtk/gtk.h>

#include <utility>

#include "hosts/gtk/glib.hpp"
#include "hosts/gtk/instance.hpp"
#include "hosts/gtk/status_icon.hpp"
#include "hosts/gtk/web_view.hpp"
#include "qm_os/program.hpp"
#include "qm_shell/host.hpp"

namespace qm::shell {
namespace gtk {
namespace {

using Widget = Owned<GtkWidget, gtk_widget_destroy>;

/// The request comes by way of the page, so the button may be up again by now.
void start_dragging(GtkWindow* window) {
  // Whichever device is the pointer of the default seat is asked, so nothing about the original
  // click has to travel with the request.
  GdkDevice* pointer =
      gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_display_get_default()));
  int x = 0;
  int y = 0;
  GdkModifierType buttons{};
  // Measuring against the root window gives `x` and `y` in root coordinates, which is what
  // gtk_window_begin_move_drag takes. The mask tells which buttons are down now. If the left one
  // has been let go, no drag starts, since there would be no release left to end it.
  gdk_window_get_device_position(gdk_get_default_root_window(), pointer, &x, &y, &buttons);
  if (buttons & GDK_BUTTON1_MASK) {
    gtk_window_begin_move_drag(window, GDK_BUTTON_PRIMARY, x, y, GDK_CURRENT_TIME);
  }
}

/// A hidden window would otherwise be placed anew when it comes back.
void hide_in_place(GtkWindow* window) {
  int x = 0;
  int y = 0;
  // The position has to be read while the window is still shown. Moving it after the hide sets
  // where the next show puts it.
  gtk_window_get_position(window, &x, &y);
  gtk_widget_hide(GTK_WIDGET(window));
  gtk_window_move(window, x, y);
}

// Everything here runs off GLib's default main context. `start` only borrows the context and the
// events, so both must outlive the host, and it has to come before the methods that use them, such
// as `claim_instance` and `create_window`.
class GtkHost final : public Host {
 public:
  Result<> start(const AppContext& context, HostEvents& events) override {
    context_ = &context;
    events_ = &events;
    g_set_prgname(context.identifier.c_str());
    // gtk_init would end the process when there is no display. This variant returns false, so the
    // caller gets an error it can report.
    if (!gtk_init_check(nullptr, nullptr)) return fail("cannot open the display");
    return {};
  }

  Result<Instance> claim_instance(std::span<const std::string> command_line) override {
    // A null name is no error here: it means the command line has already gone to the process that
    // holds the name.
    QM_ASSIGN(bus_name_, claim_bus_name(context_->identifier, command_line, *events_));
    return bus_name_ ? Instance::first : Instance::handed_over;
  }

  void run() override {
    while (running_) g_main_context_iteration(nullptr, true);
    // `view_` is cleared before the window that owns it is destroyed, so a late `send_to_page`
    // does nothing and touches no dead widget. The bus name goes last, so a start in the meantime
    // is still handed over to this process.
    tray_.reset();
    view_ = nullptr;
    window_.reset();
    bus_name_.reset();
  }

  // The loop looks at the flag between iterations, so the handler that calls this still finishes
  // normally.
  void quit() override { running_ = false; }

  void post(Task task) override {
    // GLib takes a plain function pointer, so the lambda captures nothing and gets the task
    // through its argument.
    const auto run_once = [](void* posted) -> gboolean {
      (*static_cast<Task*>(posted))();
      return G_SOURCE_REMOVE;
    };
    // The source runs at default priority, not the lower idle one, so redrawing cannot hold tasks
    // back. The last function frees the task when the source goes, whether or not it ever ran.
    g_idle_add_full(G_PRIORITY_DEFAULT, run_once, new Task{std::move(task)},
                    [](void* posted) { delete static_cast<Task*>(posted); });
  }

  PageChannel page_channel() const override { return web_view_channel(); }

  Result<> create_window(const WindowSettings& settings, Page page) override {
    QM_ASSIGN(const auto local_data, os::known_folder(os::KnownFolder::local_data));
    view_ = create_web_view(page, settings.background_color, local_data / context_->identifier,
                            *events_);
    // The window gets no size of its own and grows to fit this request. GTK also treats it as a
    // minimum, so the user cannot make the view smaller than this.
    gtk_widget_set_size_request(view_, settings.width, settings.height);
    gtk_widget_show(view_);

    window_.reset(gtk_window_new(GTK_WINDOW_TOPLEVEL));
    // The container takes over the view's floating reference, so from here on `view_` is a plain
    // pointer that must not be freed.
    gtk_container_add(GTK_CONTAINER(window()), view_);
    gtk_window_set_title(window(), settings.title.c_str());
    gtk_window_set_resizable(window(), settings.resizable);
    gtk_window_set_decorated(window(), settings.decorations);
    gtk_window_set_focus_on_map(window(), settings.focus);
    if (settings.center) gtk_window_set_position(window(), GTK_WIN_POS_CENTER);
    // Returning true keeps GTK from destroying the window by itself. Whether a close request ends
    // in hiding or quitting is left to `events`.
    connect(window(), "delete-event", events_, [](void*, void*, HostEvents* events) -> gboolean {
      events->on_close_requested();
      return true;
    });
    gtk_widget_set_visible(window_.get(), settings.visible);
    return {};
  }

  Result<> change_window(WindowAction action) override {
    switch (action) {
      case WindowAction::show: gtk_widget_show(window_.get()); break;
      case WindowAction::hide: hide_in_place(window()); break;
      case WindowAction::minimize: gtk_window_iconify(window()); break;
      case WindowAction::unminimize: gtk_window_deiconify(window()); break;
      case WindowAction::set_focus:
        // gtk_window_present would also show a hidden window, so a focus request is ignored while
        // it is hidden.
        if (gtk_widget_get_visible(window_.get())) gtk_window_present(window());
        break;
      case WindowAction::start_dragging: start_dragging(window()); break;
    }
    return {};
  }

  void send_to_page(std::string_view text) override {
    // Text sent before the window is made, or after `run` has ended, is dropped.
    if (view_) send_to_web_view(view_, text);
  }

  Result<> create_tray(const Tray& tray) override {
    QM_ASSIGN(tray_, StatusIcon::create(tray, *events_));
    return {};
  }

  void pick_folder(const FolderRequest& request, FolderPicked picked) override {
    auto* dialog = gtk_file_chooser_native_new(
        request.title.c_str(), window(), GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER, nullptr, nullptr);
    if (request.start) {
      gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(dialog), request.start->text().c_str());
    }
    // This method returns while the dialog is still open, so the callback moves to the heap to
    // live until the response.
    connect(dialog, "response", new FolderPicked{std::move(picked)},
            [](GtkFileChooser* chooser, int response, FolderPicked* picked) {
              // The handler takes over both the dialog and the callback, and frees them when it
              // returns. Any response other than accept leaves `folder` null, and the callback
              // then gets no path.
              const Object<GtkFileChooser> dialog{chooser};
              const std::unique_ptr<FolderPicked> answer{picked};
              const Text folder{response == GTK_RESPONSE_ACCEPT
                                    ? gtk_file_chooser_get_filename(chooser)
                                    : nullptr};
              (*answer)(folder ? std::optional{os::Path{folder.get()}} : std::nullopt);
            });
    gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(dialog), true);
    gtk_native_dialog_show(GTK_NATIVE_DIALOG(dialog));
  }

  Result<> open_url(const std::string& url) override {
    return attempt([&](GError** error) {
      return g_app_info_launch_default_for_uri(url.c_str(), nullptr, error);
    });
  }

  void show_fatal_error(std::string_view message) override {
    // The message goes through "%s", so a percent sign in it is printed as it is and not read as a
    // format. There is no parent, since an error may come before there is a window.
    const Widget dialog{gtk_message_dialog_new(nullptr, {}, GTK_MESSAGE_ERROR, GTK_BUTTONS_CLOSE,
                                               "%s", std::string{message}.c_str())};
    gtk_window_set_title(GTK_WINDOW(dialog.get()), context_->package.product_name.c_str());
    // This runs a nested main loop until the user answers, so posted tasks can still run in the
    // meantime.
    gtk_dialog_run(GTK_DIALOG(dialog.get()));
  }

 private:
  [[nodiscard]] GtkWindow* window() const { return GTK_WINDOW(window_.get()); }

  const AppContext* context_ = nullptr;
  HostEvents* events_ = nullptr;
  // It starts out true, so a `quit` before `run` makes `run` skip the loop and go straight to the
  // clean-up.
  bool running_ = true;
  Object<GApplication> bus_name_;
  Widget window_;
  GtkWidget* view_ = nullptr;  ///< The window owns it.
  std::unique_ptr<StatusIcon> tray_;
};

}  // namespace
}  // namespace gtk

std::unique_ptr<Host> make_desktop_host() { return std::make_unique<gtk::GtkHost>(); }

}  // namespace qm::shell

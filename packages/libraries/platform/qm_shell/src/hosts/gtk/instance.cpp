/*
 * Lets one process at a time hold an identifier, by registering a GApplication on the session bus.
 * `claim_bus_name` attaches the action first and then registers. The process that gets the name
 * keeps the application and hears of later starts through that action. Any other process activates
 * the same action remotely with its command line and working folder, and gets null back.
 */
#include "hosts/gtk/instance.hpp"

#include <vector>

namespace qm::shell::gtk {
namespace {

/// Its parameter is the command line and the working folder, as bytes: they need not be UTF-8.
constexpr auto action_name = "second-instance";

void accept_hand_overs(GApplication* application, HostEvents& events) {
  const Object<GSimpleAction> action{g_simple_action_new(action_name, G_VARIANT_TYPE("(aayay)"))};
  connect(action.get(), "activate", &events, [](void*, GVariant* parameter, HostEvents* events) {
    char** list = nullptr;
    const char* folder = nullptr;
    // "^aay" allocates a new string list, which `owned` frees, while "^&ay" only points into
    // `parameter`. The folder is therefore copied into a path before the handler returns.
    g_variant_get(parameter, "(^aay^&ay)", &list, &folder);
    const Owned<char*, g_strfreev> owned{list};
    const std::vector<std::string> command_line{list, list + g_strv_length(list)};
    events->on_second_instance(command_line, os::Path{folder});
  });
  g_action_map_add_action(G_ACTION_MAP(application), G_ACTION(action.get()));
}

Result<> hand_over(GApplication* application, std::span<const std::string> command_line) {
  std::vector<const char*> list;
  for (const auto& argument : command_line) list.push_back(argument.c_str());
  // "^aay" reads the list up to a null pointer, so it needs this end mark.
  list.push_back(nullptr);
  const Text folder{g_get_current_dir()};

  g_action_group_activate_action(G_ACTION_GROUP(application), action_name,
                                 g_variant_new("(^aay^ay)", list.data(), folder.get()));
  GDBusConnection* bus = g_application_get_dbus_connection(application);
  // Activating only queues the message. A process that has handed over may exit right away, so
  // this waits until the message has been written out.
  return attempt([&](GError** error) { return g_dbus_connection_flush_sync(bus, nullptr, error); });
}

}  // namespace

Result<Object<GApplication>> claim_bus_name(const std::string& identifier,
                                            std::span<const std::string> command_line,
                                            HostEvents& events) {
  if (!g_application_id_is_valid(identifier.c_str())) {
    return fail("{} is not a valid name on the session bus", identifier);
  }
  Object<GApplication> application{
      g_application_new(identifier.c_str(), G_APPLICATION_DEFAULT_FLAGS)};
  // The action must be there before registering. Otherwise another process could find the name
  // taken and activate an action that does not exist yet.
  accept_hand_overs(application.get(), events);
  QM_TRY(attempt(
      [&](GError** error) { return g_application_register(application.get(), nullptr, error); }));
  if (!g_application_get_is_remote(application.get())) return application;

  QM_TRY(hand_over(application.get(), command_line));
  return nullptr;
}

}  // namespace qm::shell::gtk

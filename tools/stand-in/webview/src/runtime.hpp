#pragma once

// The objects that a host creates, in the order it meets them, and the events it can be sent.

#include <optional>

#include "link.hpp"
#include "object.hpp"

namespace stand_in {

enum class Event { navigation, frame_navigation, new_window, message, resource, process_failed };

/// What the host has set up so far. There is one view at a time.
struct Runtime {
  Object* environment = nullptr;
  Object* controller = nullptr;
  Object* view = nullptr;
  std::multimap<Event, Handler> handlers;
  /// Completions that wait for the script's word, by the name of the call that asked for them.
  std::map<std::string, std::function<void(HRESULT)>> unfinished;
  /// Each response that the host made, and what it holds.
  std::map<Object*, json::Value> responses;
};
[[nodiscard]] Runtime& runtime();

/// How the host found us. Only the loader narrows what it delivers to the environment interface.
enum class Route { direct, loader };

[[nodiscard]] HRESULT create_environment(Route route, Argument data_folder, Argument handler);

/// Finishing calls, and raising events.
[[nodiscard]] Orders event_orders();
/// What a user sees and does outside the page: windows, dialogs and menus.
[[nodiscard]] Orders desktop_orders();
/// Begins to watch the host's icon in the notification area, and gives the orders for it.
[[nodiscard]] Orders watch_tray();

}  // namespace stand_in

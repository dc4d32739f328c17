#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qm::shell {

struct Image {
  int width = 0;
  int height = 0;
  std::string_view rgba;  ///< Four bytes a pixel, not premultiplied, in rows from the top.
};

struct MenuItem {
  std::string id;
  std::string text;
};

/// An icon in the notification area. The right button opens its menu, and the left one does not.
struct Tray {
  std::string id;
  Image image;
  std::string tooltip;
  std::vector<MenuItem> menu;
};

struct TrayEvent {
  enum class Kind { click, double_click, enter, move, leave };
  enum class Button { left, right, middle };
  enum class State { down, up };

  Kind kind = Kind::click;
  Button button = Button::left;
  State state = State::up;  ///< A click comes as two events, one for each state.
};

}  // namespace qm::shell

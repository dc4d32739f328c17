/*
 * Empty versions of the window calls, so that shared code needs no platform checks.
 */
#include "stand_in.hpp"

namespace stand_in {

void show_window(std::string_view) {}
void handle_window_messages() {}

}  // namespace stand_in

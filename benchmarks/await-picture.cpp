// Ends as soon as the line across the middle of the screen shows a picture, which is to say more
// colours than a desktop and a blank window have.

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <set>
#include <thread>

namespace {

constexpr std::size_t fewest_colors = 16;

std::size_t count_colors(Display* display) {
  const Screen* screen = DefaultScreenOfDisplay(display);
  XImage* line = XGetImage(display, screen->root, 0, screen->height / 2,
                           static_cast<unsigned>(screen->width), 1, AllPlanes, ZPixmap);
  std::set<unsigned long> colors;
  for (int x = 0; x < screen->width; ++x) colors.insert(XGetPixel(line, x, 0));
  XDestroyImage(line);
  return colors.size();
}

}  // namespace

int main() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return 1;
  while (count_colors(display) < fewest_colors) {
    std::this_thread::sleep_for(std::chrono::milliseconds{2});
  }
  XCloseDisplay(display);
}

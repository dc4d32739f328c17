#pragma once

// An application's fixed configuration. It is complete before the application is built, and
// never changes afterwards.

#include <cstdint>
#include <string>
#include <vector>

#include "qm_shell/access.hpp"
#include "qm_shell/assets.hpp"

namespace qm::shell {

struct PackageInfo {
  std::string product_name;
  std::string version;
  std::string description;
  std::string name;
  std::string authors;
};

struct Color {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  std::uint8_t alpha = 255;
};

struct WindowSettings {
  std::string label;
  std::string url;  ///< Of the page, relative to the application's own origin.
  std::string title;
  int width = 800;  ///< In the page's pixels, whatever the screen's scale.
  int height = 600;
  bool center = false;
  bool resizable = true;
  bool decorations = true;  ///< The system's title bar and frame. The shadow stays without them.
  Color background_color;   ///< What shows until the page has painted.
  bool visible = true;
  bool focus = true;
};

/// How the updater runs the installer of an update.
enum class InstallMode {
  quiet,  ///< With nothing on the screen.
};

struct UpdaterSettings {
  std::vector<std::string> endpoints;
  std::string pubkey;  ///< The base64 of a minisign public-key file.
  bool require_signed_version = true;
  InstallMode install_mode = InstallMode::quiet;
  std::string extra_root;  ///< PEM certificates to trust besides the system's.
};

struct AppContext {
  std::string identifier;  ///< A reverse-domain name, which is also a valid name for a folder.
  PackageInfo package;
  WindowSettings window;  ///< An application has exactly one.
  std::string content_security_policy;
  Assets assets;
  AccessTable access;
  UpdaterSettings updater;
};

}  // namespace qm::shell

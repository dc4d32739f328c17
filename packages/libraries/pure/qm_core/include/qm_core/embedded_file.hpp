#pragma once

#include <string_view>

namespace qm {

/// A file that the build compiled into the program (see cmake/Embed.cmake).
struct EmbeddedFile {
  std::string_view name;
  std::string_view bytes;
};

}  // namespace qm

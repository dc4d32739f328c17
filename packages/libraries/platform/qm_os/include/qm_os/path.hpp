#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "qm_core/json_read.hpp"

namespace qm::os {

/// Whether `text` begins with an ASCII letter and a colon. Such a name leaves its folder on
/// Windows, so code that guards against escapes asks on every system.
[[nodiscard]] bool has_drive_prefix(std::string_view text);

/// A file-system path, kept as it was written. Nothing here touches the disk.
///
/// The text is UTF-8, except that a name from the disk need not be Unicode (see `from_utf16`).
class Path {
 public:
  Path() = default;
  explicit Path(std::string text) : text_{std::move(text)} {}

  /// The exact bytes.
  [[nodiscard]] const std::string& text() const { return text_; }
  /// For showing: whatever is not Unicode becomes U+FFFD.
  [[nodiscard]] std::string fmt() const;

  /// On Windows: a drive with a separator after it, or a network, device or verbatim prefix.
  [[nodiscard]] bool is_absolute() const;

  /// The last component. A root has none, nor has a path that ends in "..".
  [[nodiscard]] std::optional<std::string> file_name() const;
  /// What stands before `file_name`, if there is both.
  [[nodiscard]] std::optional<Path> parent() const;

  /// Appends with the system's separator. It never replaces the path, whatever `name` holds.
  friend Path operator/(Path folder, std::string_view name);

  /// Component by component and exact. Only the case of a drive letter, the kind and number of
  /// separators, and "." components do not count.
  bool operator==(const Path& other) const;

  /// The text cut at its separators. The views point into this path.
  struct Parts {
    std::string_view root;  ///< Such as "/", "C:\", "C:" or "\\host\share\"; empty when relative.
    std::vector<std::string_view> names;  ///< Without empty and "." components.
  };
  [[nodiscard]] Parts parts() const;

  [[nodiscard]] json::Value serialize() const { return text_; }
  [[nodiscard]] static json::Read<Path> deserialize(const json::Value& value);

 private:
  std::string text_;
};

}  // namespace qm::os

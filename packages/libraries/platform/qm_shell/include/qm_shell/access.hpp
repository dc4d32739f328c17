#pragma once

// Which of the shell's own commands a page may call. Their keys read "plugin:window|minimize".
// The application's commands have no such prefix, and are not governed here.

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "qm_core/result.hpp"

namespace qm::shell {

/// Grants permissions to pages of the application's own origin. No other page is ever heard.
struct Capability {
  std::string identifier;
  std::vector<std::string> windows;  ///< Their labels.
  /// "core:default", a plugin's "core:window:default", or one "core:window:allow-minimize".
  std::vector<std::string> permissions;
};

class AccessTable {
 public:
  /// Fails on a permission that the shell does not know.
  [[nodiscard]] static Result<AccessTable> resolve(const Capability& capability);

  [[nodiscard]] bool allows(std::string_view window, std::string_view key) const;
  [[nodiscard]] const std::set<std::string, std::less<>>& keys() const { return keys_; }

 private:
  std::vector<std::string> windows_;
  std::set<std::string, std::less<>> keys_;
};

}  // namespace qm::shell

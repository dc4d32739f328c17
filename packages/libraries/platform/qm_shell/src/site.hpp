#pragma once

#include <string>
#include <string_view>

#include "qm_shell/assets.hpp"

namespace qm::shell {

/// The assets as a web view meets them: a site with one origin and one security policy.
class Site {
 public:
  /// The policy's "script-src" gains the hash of `injected_script`.
  Site(std::string origin, Assets assets, std::string_view policy,
       std::string_view injected_script);

  [[nodiscard]] std::string address_of(std::string_view path) const;
  [[nodiscard]] bool contains(std::string_view address) const;

  /// An address without an asset of its own gives the first of "{path}.html", "{path}/index.html"
  /// and "/index.html" that exists.
  [[nodiscard]] AssetResponse serve(std::string_view address) const;

 private:
  [[nodiscard]] std::string path_of(std::string_view address) const;
  [[nodiscard]] const EmbeddedFile* find(const std::string& path) const;

  std::string origin_;
  Assets assets_;
  std::string policy_;
};

}  // namespace qm::shell

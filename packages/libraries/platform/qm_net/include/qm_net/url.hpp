#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace qm::net {

/// An absolute HTTP or HTTPS address in normal form, so that its text can be compared: scheme and
/// host in lower case, no default port, and no dot segment in the path, however it was spelled.
class Url {
 public:
  [[nodiscard]] static std::optional<Url> parse(std::string_view text);

  /// Where `reference` leads from here, as the "Location" of a redirect does.
  [[nodiscard]] std::optional<Url> join(std::string_view reference) const;

  [[nodiscard]] const std::string& text() const { return text_; }
  /// "{scheme}://{host}", with ":{port}" unless that is the default.
  [[nodiscard]] const std::string& origin() const { return origin_; }
  [[nodiscard]] const std::string& host() const { return host_; }
  [[nodiscard]] bool is_https() const { return text_.starts_with("https:"); }

 private:
  Url() = default;

  std::string text_;
  std::string origin_;
  std::string host_;
};

/// "name=value&name=value", escaped for a query or a form body. It is written into a buffer of
/// exactly its size, so a form that holds a secret leaves just the one copy for its caller to wipe.
using FormField = std::pair<std::string_view, std::string_view>;
[[nodiscard]] std::string encode_form(std::initializer_list<FormField> fields);

}  // namespace qm::net

#include "qm_os/path.hpp"

#include <algorithm>

#include "qm_core/text.hpp"

namespace qm::os {
namespace {

#ifdef _WIN32
constexpr bool on_windows = true;
#else
constexpr bool on_windows = false;
#endif

/// The first is the one that is written.
constexpr std::string_view separators = on_windows ? "\\/" : "/";

bool separator_at(std::string_view text, std::size_t index) {
  return index < text.size() && separators.contains(text[index]);
}

/// The index after the next `count` separators from `index` on, or the end.
std::size_t skip_components(std::string_view text, std::size_t index, int count) {
  for (; count > 0; --count) {
    index = text.find_first_of(separators, index);
    if (index++ == std::string_view::npos) return text.size();
  }
  return index;
}

std::size_t root_length(std::string_view text) {
  if (on_windows) {
    if (has_drive_prefix(text)) return separator_at(text, 2) ? 3 : 2;
    if (text.starts_with(R"(\\?\UNC\)")) return skip_components(text, 2, 4);
    // \\host\share\, and just so \\?\C:\ and \\.\device\.
    if (separator_at(text, 0) && separator_at(text, 1)) return skip_components(text, 2, 2);
  }
  return separator_at(text, 0) ? 1 : 0;
}

std::string comparable_root(std::string_view root) {
  std::string text{root};
  std::ranges::replace(text, '\\', '/');
  if (has_drive_prefix(text)) text.front() = to_lower(text.front());
  if (text.starts_with("//") && !text.ends_with('/')) text += '/';
  return text;
}

std::optional<std::string_view> last_name(const Path::Parts& parts) {
  if (parts.names.empty() || parts.names.back() == "..") return std::nullopt;
  return parts.names.back();
}

}  // namespace

bool has_drive_prefix(std::string_view text) {
  return text.size() >= 2 && is_letter(text[0]) && text[1] == ':';
}

std::string Path::fmt() const { return to_valid_utf8(text_); }

bool Path::is_absolute() const { return root_length(text_) >= (on_windows ? 3 : 1); }

std::optional<std::string> Path::file_name() const {
  return std::optional<std::string>{last_name(parts())};
}

std::optional<Path> Path::parent() const {
  const auto name = last_name(parts());
  if (!name || name->data() == text_.data()) return std::nullopt;

  auto length = static_cast<std::size_t>(name->data() - text_.data());
  while (length > root_length(text_) && separator_at(text_, length - 1)) --length;
  return Path{text_.substr(0, length)};
}

Path operator/(Path folder, std::string_view name) {
  std::string& text = folder.text_;
  if (!text.empty() && !separator_at(text, text.size() - 1)) text += separators.front();
  text += name;
  return folder;
}

bool Path::operator==(const Path& other) const {
  const auto left = parts();
  const auto right = other.parts();
  return comparable_root(left.root) == comparable_root(right.root) && left.names == right.names;
}

Path::Parts Path::parts() const {
  const std::string_view text = text_;
  const auto root = text.substr(0, root_length(text));
  auto names = split(text.substr(root.size()), separators);
  std::erase_if(names, [](std::string_view name) { return name.empty() || name == "."; });
  return {root, std::move(names)};
}

json::Read<Path> Path::deserialize(const json::Value& value) {
  if (const auto* text = value.as<std::string>()) return Path{*text};
  return fail(json::invalid_type(value, "path string"));
}

}  // namespace qm::os

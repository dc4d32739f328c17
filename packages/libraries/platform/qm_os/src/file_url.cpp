#include "qm_os/file_url.hpp"

#include <algorithm>

#include "qm_core/text.hpp"

namespace qm::os {
namespace {

constexpr std::string_view scheme = "file:";

}  // namespace

bool is_file_url(std::string_view text) {
  return equal_ignoring_case(text.substr(0, scheme.size()), scheme);
}

std::optional<Path> path_from_file_url(std::string_view url) {
  if (!is_file_url(url)) return std::nullopt;
  // Cut before decoding, so that an encoded "%3F" or "%23" remains part of the name.
  auto rest = split(url.substr(scheme.size()), "?#").front();
  std::string_view host;
  if (rest.starts_with("//")) {
    host = split(rest.substr(2), "/").front();
    rest.remove_prefix(2 + host.size());
  }

  auto path = percent_decode(rest);
  if (!path.starts_with('/') || !is_valid_utf8(path)) return std::nullopt;
  std::ranges::replace(path, '/', '\\');
  if (!host.empty() && !equal_ignoring_case(host, "localhost"))
    return Path{fmt::format(R"(\\{}{})", host, path)};

  // Index 1 exists because `path` starts with a separator: "\C:\a" splits into "", "C:" and "a".
  const auto drive = split(path, "\\")[1];
  if (drive.size() != 2 || !has_drive_prefix(drive)) return std::nullopt;
  return Path{path.substr(1)};
}

}  // namespace qm::os

/*
 * Brings http and https URLs into one normal form, resolves references against them, and encodes
 * form fields. Url::parse() is the only way in: join() passes its result through it too, so every
 * Url has had its scheme checked, its host lowered and its dot segments removed.
 */
#include "qm_net/url.hpp"

#include <algorithm>
#include <vector>

#include "curl_url.hpp"
#include "qm_core/result.hpp"
#include "qm_core/text.hpp"

namespace qm::net {
namespace {

// Servers take "%2e%2e" for ".." and "\" for "/", as browsers do. libcurl leaves both alone.
std::string without_dot_segments(std::string_view path) {
  const auto segments = split(path.substr(1), "/\\");
  std::vector<std::string_view> kept;
  for (const auto& segment : segments) {
    // Decoded for the comparison only; the segment is kept as written, so "b%20c" stays escaped.
    const auto name = percent_decode(segment);
    // A ".." with nothing left to remove is dropped, so a path cannot climb above the root.
    if (name == ".." && !kept.empty()) kept.pop_back();
    if (name != "." && name != "..") {
      kept.push_back(segment);
    } else if (&segment == &segments.back()) {
      // A dot segment at the end names a directory, and the empty piece keeps its slash: "/a/b/.."
      // becomes "/a/", not "/a".
      kept.emplace_back();
    }
  }
  return fmt::format("/{}", fmt::join(kept, "/"));
}

bool is_kept(char c) { return is_word_character(c) || c == '-' || c == '.' || c == '*'; }

std::size_t escaped_length(std::string_view text) {
  // An escaped byte takes three characters in place of one, hence the two extra; a space becomes a
  // single '+'.
  const auto escaped = std::ranges::count_if(text, [](char c) { return !is_kept(c) && c != ' '; });
  return text.size() + 2 * static_cast<std::size_t>(escaped);
}

void append_escaped(std::string& form, std::string_view text) {
  for (const char c : text) {
    if (is_kept(c)) {
      form += c;
    } else if (c == ' ') {
      form += '+';
    } else {
      // Without the cast, a byte above 127 would be negative where char is signed, and 0xC3 would
      // come out as "%-3D".
      form += fmt::format("%{:02X}", static_cast<unsigned char>(c));
    }
  }
}

}  // namespace

std::optional<Url> Url::parse(std::string_view text) {
  CurlUrl parts;
  // The path is left as it is so that without_dot_segments() sees all of it and applies its wider
  // rules. No scheme is guessed, so "host.example/a" is refused.
  if (!parts.set(CURLUPART_URL, text, CURLU_PATH_AS_IS)) return std::nullopt;
  const auto scheme = parts.get(CURLUPART_SCHEME);
  if (scheme != "https" && scheme != "http") return std::nullopt;

  Url url;
  url.host_ = to_lower(parts.get(CURLUPART_HOST).value_or(""));
  const auto path = without_dot_segments(parts.get(CURLUPART_PATH).value_or("/"));
  if (!parts.set(CURLUPART_HOST, url.host_) || !parts.set(CURLUPART_PATH, path)) {
    return std::nullopt;
  }
  url.text_ = parts.get(CURLUPART_URL).value();
  // Built from its parts, so user information in the text cannot pass for the host.
  url.origin_ = fmt::format("{}://{}", *scheme, url.host_);
  if (const auto port = parts.get(CURLUPART_PORT)) url.origin_ += ':' + *port;
  return url;
}

std::optional<Url> Url::join(std::string_view reference) const {
  CurlUrl parts;
  // Setting a URL on a handle that already holds one makes libcurl resolve it as a reference. An
  // absolute one replaces the base, scheme included.
  if (!parts.set(CURLUPART_URL, text_) || !parts.set(CURLUPART_URL, reference)) return std::nullopt;
  return parts.get(CURLUPART_URL).and_then(parse);
}

std::string encode_form(std::initializer_list<FormField> fields) {
  // Each field has a '=' and each but the first a '&': two fields need 3 separators. With no
  // fields the formula would wrap around, so that case is apart.
  std::size_t length = fields.size() == 0 ? 0 : 2 * fields.size() - 1;
  for (const auto& [name, value] : fields) length += escaped_length(name) + escaped_length(value);
  std::string form;
  form.reserve(length);
  for (const auto& [name, value] : fields) {
    if (!form.empty()) form += '&';
    append_escaped(form, name);
    form += '=';
    append_escaped(form, value);
  }
  return form;
}

}  // namespace qm::net

/*
 * Answers a web view's requests from the embedded assets. `serve` turns an address into a path,
 * looks up an asset with fallbacks, and picks a content type; HTML also carries the security
 * policy, which was extended once at construction to admit the injected script. Lookups compare
 * normalised keys with a leading slash, so asset names must have that form to be found.
 */
#include "site.hpp"

#include <algorithm>
#include <array>
#include <utility>

#include <fmt/format.h>

#include "qm_core/text.hpp"
#include "qm_crypto/digest.hpp"

namespace qm::shell {
namespace {

using namespace std::string_view_literals;

// Turns "default-src 'self'; script-src 'self'" into the same policy with 'sha256-...' at the end
// of its second directive. A policy without "script-src" gains nothing. The hash covers the exact
// bytes of the script, so any change to the text needs a new one.
std::string allow_script(std::string_view policy, std::string_view script) {
  std::vector<std::string> directives;
  for (const auto directive : split(policy, ";")) {
    directives.emplace_back(trim(directive));
    if (directives.back().starts_with("script-src ")) {
      directives.back() +=
          fmt::format(" 'sha256-{}'", base64_encode(crypto::digest(crypto::Hash::sha256, script)));
    }
  }
  return fmt::format("{}", fmt::join(directives, "; "));
}

/// A ".." stays as it is. No asset has one in its key, so it leads nowhere.
std::string key_of(std::string_view path) {
  // Empty and "." components drop out: "docs//./a.js" becomes "/docs/a.js".
  std::string key;
  for (const auto component : split(path, "/\\")) {
    if (!component.empty() && component != ".") key += fmt::format("/{}", component);
  }
  return key;
}

bool is_html(const EmbeddedFile& asset) { return asset.name.ends_with(".html"); }

std::string_view content_type(std::string_view requested_path, const EmbeddedFile& asset) {
  static constexpr std::array by_extension{
      std::pair{".css"sv, "text/css"sv},          std::pair{".html"sv, "text/html"sv},
      std::pair{".js"sv, "text/javascript"sv},    std::pair{".mjs"sv, "text/javascript"sv},
      std::pair{".json"sv, "application/json"sv}, std::pair{".svg"sv, "image/svg+xml"sv},
      std::pair{".txt"sv, "text/plain"sv},
  };
  // The extension of the requested path decides first, whatever its case. The asset's bytes and
  // name count only when that extension is absent or not in the table, as for "settings" answered
  // by "/settings.html".
  const auto path = to_lower(requested_path);
  for (const auto& [extension, type] : by_extension) {
    if (path.ends_with(extension)) return type;
  }

  const auto is_riff = [bytes = asset.bytes](std::string_view form) {
    // A RIFF file has its tag in bytes 0 to 3, a size in 4 to 7 and the form in 8 to 11, hence at
    // least 12 bytes.
    return bytes.size() >= 12 && bytes.starts_with("RIFF") && bytes.substr(8, 4) == form;
  };
  if (is_riff("WEBP")) return "image/webp";
  if (is_riff("WAVE")) return "audio/x-wav";
  if (asset.bytes.starts_with("wOF2")) return "application/font-woff";
  return is_html(asset) ? "text/html" : "application/octet-stream";
}

}  // namespace

Site::Site(std::string origin, Assets assets, std::string_view policy,
           std::string_view injected_script)
    : origin_{std::move(origin)}, assets_{assets}, policy_{allow_script(policy, injected_script)} {}

std::string Site::address_of(std::string_view path) const {
  return fmt::format("{}/{}", origin_, path);
}

bool Site::contains(std::string_view address) const {
  // The origin must end where it should: "{origin}.evil.test" and "{origin}@evil.test" are others.
  if (!address.starts_with(origin_)) return false;
  address.remove_prefix(origin_.size());
  // A port is refused too, since ":" is none of the three characters that may follow an origin.
  return address.empty() || "/?#"sv.contains(address.front());
}

AssetResponse Site::serve(std::string_view address) const {
  const auto path = path_of(address);
  AssetResponse response{.headers = {{"Access-Control-Allow-Origin", origin_}}};

  const EmbeddedFile* asset = find(path);
  if (!asset) {
    // Reached only if "/index.html" is missing as well, because `find` falls back to it for every
    // path.
    response.status = 500;
    response.content_type = "text/plain";
    response.body = "asset not found: " + path;
    return response;
  }

  response.content_type = content_type(path, *asset);
  // The asset decides here, not the requested path, so a page reached through a fallback carries
  // the policy too.
  if (is_html(*asset)) {
    response.headers.emplace_back("Content-Security-Policy", policy_);
    response.body = to_valid_utf8(asset->bytes);
  } else {
    response.body = asset->bytes;
  }
  return response;
}

std::string Site::path_of(std::string_view address) const {
  // An address outside the origin is treated like the bare origin and gives "index.html".
  auto encoded = contains(address) ? address.substr(origin_.size()) : ""sv;
  // Cut before decoding, so that an encoded "%3F" stays part of the path. "/docs/?a=1" becomes
  // "/docs/", then "/docs", and at last "docs".
  encoded = encoded.substr(0, encoded.find_first_of("?#"));
  if (encoded.ends_with('/')) encoded.remove_suffix(1);
  return encoded.empty() ? "index.html" : to_valid_utf8(percent_decode(encoded.substr(1)));
}

// The order is the precedence: "docs" tries "/docs", "/docs.html", "/docs/index.html" and then
// "/index.html". The result points at the asset itself, not at a copy.
const EmbeddedFile* Site::find(const std::string& path) const {
  for (const auto& candidate :
       {path, path + ".html", path + "/index.html", std::string{"index.html"}}) {
    const auto found = std::ranges::find(assets_, key_of(candidate), &EmbeddedFile::name);
    if (found != assets_.end()) return &*found;
  }
  return nullptr;
}

}  // namespace qm::shell

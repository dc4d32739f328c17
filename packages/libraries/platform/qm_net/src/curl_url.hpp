#pragma once

#include <curl/curl.h>

#include <optional>
#include <string>
#include <string_view>

#include "qm_core/owned.hpp"

namespace qm::net {

/// libcurl's own address parser, so that an address means to us what it means to the transfer.
class CurlUrl {
 public:
  [[nodiscard]] bool set(CURLUPart part, std::string_view text, unsigned flags = 0) {
    return !text.contains('\0') &&
           curl_url_set(handle_.get(), part, std::string{text}.c_str(), flags) == CURLUE_OK;
  }

  [[nodiscard]] std::optional<std::string> get(CURLUPart part) const {
    char* text = nullptr;
    if (curl_url_get(handle_.get(), part, &text, CURLU_NO_DEFAULT_PORT) != CURLUE_OK) return {};
    return Owned<char, curl_free>{text}.get();
  }

 private:
  Owned<CURLU, curl_url_cleanup> handle_{curl_url()};
};

}  // namespace qm::net

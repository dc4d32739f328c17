#pragma once

#include <curl/curl.h>

#include <stdexcept>

#include "qm_core/owned.hpp"

namespace qm::net {

/// One transfer at a time, and the connections that earlier ones left open.
using Easy = Owned<CURL, curl_easy_cleanup>;

/// Only a libcurl built without what we rely on refuses an option; going on would be unsafe.
void set_option(CURL* easy, CURLoption option, auto value) {
  if (const CURLcode code = curl_easy_setopt(easy, option, value); code != CURLE_OK) {
    throw std::runtime_error{curl_easy_strerror(code)};
  }
}

}  // namespace qm::net

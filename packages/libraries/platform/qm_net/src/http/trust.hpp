#pragma once

#include <curl/curl.h>

#include "qm_net/http.hpp"

namespace qm::net {

/// Makes the connections of `easy` trust the authorities that `options` names, and no others.
/// `options` must outlive the transfer.
void configure_trust(CURL* easy, const AgentOptions& options);

}  // namespace qm::net

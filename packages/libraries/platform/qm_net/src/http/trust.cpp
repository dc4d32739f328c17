#include "http/trust.hpp"

#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>

#include <span>

#include "http/easy.hpp"
#include "qm_core/embedded_file.hpp"

namespace qm::net {

std::span<const EmbeddedFile> embedded_roots();

namespace {

using Certificates = std::vector<Owned<X509, X509_free>>;

Certificates parse_certificates(std::string_view pem) {
  const Owned<BIO, BIO_free> input{BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()))};
  Certificates certificates;
  while (X509* next = PEM_read_bio_X509(input.get(), nullptr, nullptr, nullptr)) {
    certificates.emplace_back(next);
  }
  ERR_clear_error();  // The end of the text counts as one.
  return certificates;
}

// Parsing the list costs more than many handshakes, so it is done once. It is never freed: a
// request may still be running on another thread when the process ends.
const Certificates& built_in_roots() {
  static const auto& roots = *new Certificates{parse_certificates(embedded_roots().front().bytes)};
  return roots;
}

void add_to(X509_STORE* store, const Certificates& certificates) {
  for (const auto& certificate : certificates) X509_STORE_add_cert(store, certificate.get());
}

CURLcode fill_store(CURL*, void* ssl_context, void* agent_options) {
  auto* context = static_cast<SSL_CTX*>(ssl_context);
  const auto& options = *static_cast<const AgentOptions*>(agent_options);
  if (options.roots == Roots::built_in) {
    X509_STORE* store = X509_STORE_new();
    if (!store) return CURLE_OUT_OF_MEMORY;
    SSL_CTX_set_cert_store(context, store);
    add_to(store, built_in_roots());
  }
  add_to(SSL_CTX_get_cert_store(context), parse_certificates(options.extra_root));
  return CURLE_OK;
}

}  // namespace

void configure_trust(CURL* easy, const AgentOptions& options) {
  if (options.roots == Roots::built_in) {
    set_option(easy, CURLOPT_CAINFO, nullptr);
    set_option(easy, CURLOPT_CAPATH, nullptr);
  } else {
    set_option(easy, CURLOPT_SSL_OPTIONS, long{CURLSSLOPT_NATIVE_CA});
  }
  set_option(easy, CURLOPT_SSLVERSION, long{CURL_SSLVERSION_TLSv1_2});
  set_option(easy, CURLOPT_SSL_CTX_FUNCTION, fill_store);
  set_option(easy, CURLOPT_SSL_CTX_DATA, &options);
}

}  // namespace qm::net

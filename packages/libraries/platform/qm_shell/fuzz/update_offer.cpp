// Any bytes, taken as a release description, a signature file or a key file, give a value or an
// error, and none of them passes for a signature of ours.

#include <cstdlib>

#include "qm_core/text.hpp"
#include "qm_shell/updater.hpp"
#include "updater/minisign.hpp"

extern "C" int LLVMFuzzerTestOneInput(const char* data, std::size_t size) {
  using namespace qm::shell;
  const std::string_view input{data, size};

  if (const auto offer = UpdateOffer::parse(input)) {
    if (qm::Version::parse(offer->version.fmt()) != offer->version) std::abort();
    // An address that changed on being read again could leave the origin it was checked against.
    if (qm::net::Url::parse(offer->url.text()).value().text() != offer->url.text()) std::abort();
    std::ignore = minisign::Signature::decode(offer->signature);
  }

  const auto file = qm::base64_encode(input);
  std::ignore = minisign::PublicKey::decode(file);
  if (const auto signature = minisign::Signature::decode(file)) {
    // The key has the id that the seed's signature names, and the curve's base point.
    const minisign::PublicKey key{std::string(8, '\0'), '\x58' + std::string(31, '\x66')};
    if (signature->verify(key, "installer")) std::abort();
  }
  return 0;
}

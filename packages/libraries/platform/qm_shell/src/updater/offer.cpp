/*
 * Turns an update description in JSON into an `UpdateOffer`. The text is first read into a
 * `Description` whose url is still a plain string, and the url is parsed afterwards, which gives a
 * bad address an error of its own.
 */
#include "qm_shell/updater.hpp"

namespace qm::shell {
namespace {

struct Description {
  Version version;
  std::optional<std::string> notes;
  std::string url;
  std::string signature;

  static json::Read<Description> deserialize(const json::Value& value) {
    // Without "notes" the field stays empty, while any other missing member fails the read.
    return json::read_object(value, "Description", json::required("version", &Description::version),
                             json::optional("notes", &Description::notes),
                             json::required("url", &Description::url),
                             json::required("signature", &Description::signature));
  }
};

}  // namespace

Result<UpdateOffer> UpdateOffer::parse(std::string_view description) {
  QM_ASSIGN(auto read, explain(json::parse_as<Description>(description),
                               "The update description is not valid: {}"));
  auto url = net::Url::parse(read.url);
  if (!url) return fail("The update description is not valid: its url is no web address");
  return UpdateOffer{std::move(read.version), std::move(read.notes), *std::move(url),
                     std::move(read.signature)};
}

}  // namespace qm::shell

/*
 * Maps the settings to and from a JSON object and keeps that object in one file directly under the
 * folder the caller names.
 */
#include "settings.hpp"

#include "json_file.hpp"

namespace waypost {
namespace {

constexpr std::string_view file_name = "settings.json";

}  // namespace

json::Read<Settings> Settings::deserialize(const json::Value& value) {
  return json::read_object(value, "Settings", json::optional("wowRoot", &Settings::wow_root),
                           json::optional("channel", &Settings::channel));
}

json::Value Settings::serialize() const {
  // The keys must match those in `deserialize`, or a saved choice would not be found at the next
  // load.
  return json::Object{{"wowRoot", wow_root}, {"channel", channel}};
}

Settings load_settings(const os::Path& data_dir) {
  return load_json_or_default<Settings>(data_dir / file_name);
}

os::Io<> save_settings(const Settings& settings, const os::Path& data_dir) {
  return store_json(data_dir / file_name, settings, json::Layout::pretty);
}

}  // namespace waypost

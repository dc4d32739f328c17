/*
 * Keeps a credential in the Secret Service through libsecret's blocking calls. Reading, storing
 * and removing all name the entry by one attribute table, which the constructor fills. Each call
 * runs inside `attempt`, which turns a GLib error into ours.
 */
#include "qm_os/credential.hpp"

#include <libsecret/secret.h>

#include "qm_core/owned.hpp"

namespace qm::os {
namespace {

// The attribute names must equal the keys that the constructor inserts, as libsecret checks the
// table against the schema. The rest of the array is zero, which ends the list.
const SecretSchema schema{
    "org.freedesktop.Secret.Generic",
    SECRET_SCHEMA_NONE,
    {{"service", SECRET_SCHEMA_ATTRIBUTE_STRING}, {"username", SECRET_SCHEMA_ATTRIBUTE_STRING}}};

/// Runs a call that reports its failure the GLib way.
Io<> attempt(std::invocable<GError**> auto call) {
  // GLib expects this to be null before the call, and sets it only on failure.
  GError* reported = nullptr;
  call(&reported);
  if (const Owned<GError, g_error_free> error{reported}) return fail(Error{error->message});
  return {};
}

class SecretServiceCredential final : public Credential {
 public:
  SecretServiceCredential(std::string service, std::string user)
      : service_{std::move(service)}, user_{std::move(user)} {
    // The table keeps bare pointers and copies nothing. The strings must therefore neither change
    // nor move while it is in use, and a short string moves along with its object.
    g_hash_table_insert(attributes_.get(), const_cast<char*>("service"), service_.data());
    g_hash_table_insert(attributes_.get(), const_cast<char*>("username"), user_.data());
  }

  Io<std::optional<std::string>> read() const override {
    Owned<SecretValue, secret_value_unref> value;
    QM_TRY(attempt([&](GError** error) {
      value.reset(secret_password_lookupv_binary_sync(&schema, attributes_.get(), nullptr, error));
    }));
    // A null value without an error means that there is no entry, so the error has to be looked at
    // first.
    if (!value) return std::nullopt;
    gsize length = 0;
    // The bytes belong to `value` and go when it is released, hence the copy.
    const char* bytes = secret_value_get(value.get(), &length);
    return std::string{bytes, length};
  }

  Io<> remove() override {
    // The call's own result only says whether something was removed. Looking at the error alone
    // makes a missing entry a success.
    return attempt([&](GError** error) {
      secret_password_clearv_sync(&schema, attributes_.get(), nullptr, error);
    });
  }

 private:
  Io<> store(std::string_view text) override {
    // The length is passed because a view need not end in a NUL.
    const Owned<SecretValue, secret_value_unref> value{
        secret_value_new(text.data(), std::ssize(text), "text/plain")};
    return attempt([&](GError** error) {
      // The service name doubles as the item's label. An item with the same attributes is updated,
      // not duplicated.
      secret_password_storev_binary_sync(&schema, attributes_.get(), SECRET_COLLECTION_DEFAULT,
                                         service_.c_str(), value.get(), nullptr, error);
    });
  }

  std::string service_;
  std::string user_;
  Owned<GHashTable, g_hash_table_unref> attributes_{g_hash_table_new(g_str_hash, g_str_equal)};
};

}  // namespace

std::unique_ptr<Credential> Credential::in_system_store(std::string service, std::string user) {
  return std::make_unique<SecretServiceCredential>(std::move(service), std::move(user));
}

}  // namespace qm::os

#ifdef __SANITIZE_THREAD__
// GLib builds its locks on futexes, which ThreadSanitizer cannot see, so it would take every
// message between GLib's own threads for a race.
extern "C" const char* __tsan_default_suppressions() {
  return "called_from_lib:libglib-2.0.so\n"
         "called_from_lib:libgobject-2.0.so\n"
         "called_from_lib:libgio-2.0.so\n"
         "called_from_lib:libsecret-1.so\n";
}
#endif

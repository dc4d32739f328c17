// Every key and signature here is made by the real `minisign`.

#include "updater/verify.hpp"

#include "qm_core/text.hpp"
#include "test_support/sandbox.hpp"

namespace qm::shell {
namespace {

using test::error_of;
using testing::HasSubstr;

// The length is given because the text holds a NUL, at which it would otherwise end after "MZ". It
// counts 6 bytes up to 0x1A and 13 after them.
const std::string installer{"MZ\0\r\n\x1A an installer", 19};

// Makes a fresh key pair in a folder of its own, so two signers have different keys. The key gets
// no password, which lets `minisign` run without a prompt.
class Signer {
 public:
  enum class Form { prehashed, legacy };

  Signer() { test::run_on_host({"minisign", "-GW", "-p", folder_ / "pub", "-s", folder_ / "key"}); }

  [[nodiscard]] std::string public_key_file() const { return folder_.tree().at("pub"); }

  [[nodiscard]] std::string sign(const std::string& comment, Form form = Form::prehashed) const {
    // `minisign` writes the signature next to the file it signs, so a later call replaces the
    // earlier one. Callers therefore get the text, not a path.
    test::run_on_host({"minisign", form == Form::legacy ? "-Sl" : "-S", "-s", folder_ / "key", "-t",
                       comment, "-m", folder_ / "setup"});
    return folder_.tree().at("setup.minisig");
  }

 private:
  test::Sandbox folder_{{{"setup", installer}}};
};

std::string replaced(std::string text, std::string_view old_text, std::string_view new_text) {
  // `old_text` must occur in `text`, since `replace` throws if `find` comes back with nothing.
  return text.replace(text.find(old_text), old_text.size(), new_text);
}

class VerifyInstaller : public testing::Test {
 protected:
  Result<> verify(const std::string& signature_file, std::string_view bytes = installer) const {
    // The offered version is 1.2.3 throughout, so a test varies the signed comment instead. The
    // file is wrapped in base64 because that is how an offer carries it.
    const UpdateOffer offer{.version = Version::parse("1.2.3").value(),
                            .url = net::Url::parse("https://a.example/").value(),
                            .signature = base64_encode(signature_file)};
    return verify_installer(settings, offer, bytes);
  }

  // Has to stay above `settings`, whose initialiser reads its public key.
  const Signer maker;
  UpdaterSettings settings{.pubkey = base64_encode(maker.public_key_file())};
};

TEST_F(VerifyInstaller, AcceptsBothFormsAndOnlyTheSignedBytes) {
  for (const auto form : {Signer::Form::prehashed, Signer::Form::legacy}) {
    const auto signature = maker.sign("timestamp:1\tversion:1.2.3\tfile:setup", form);
    EXPECT_OK(verify(signature));
    // The same signature with Windows line ends must pass as well.
    EXPECT_OK(verify(fmt::format("{}", fmt::join(split(signature, "\n"), "\r\n"))));
    // One byte more, one byte less, and nothing at all.
    for (const auto& altered : {installer + '\0', installer.substr(1), std::string{}}) {
      EXPECT_EQ(error_of(verify(signature, altered)), "The update does not match its signature.");
    }
  }
}

TEST_F(VerifyInstaller, RefusesAnotherKey) {
  EXPECT_EQ(error_of(verify(Signer{}.sign("version:1.2.3"))),
            "The update was signed with an unknown key.");

  const auto signature = maker.sign("version:1.2.3");
  // A signature file has four lines where a key has two, so decoding the key fails before the
  // signature is looked at.
  settings.pubkey = base64_encode(signature);
  EXPECT_EQ(error_of(verify(signature)), "The update key is not a minisign public key.");
}

TEST_F(VerifyInstaller, ChecksTheCommentBeforeReadingIt) {
  // "version:1.2.3" would satisfy the version check, so its refusal shows that the comment's
  // signature is checked first.
  for (const auto* edited : {"version:1.2.3", "version:9.9.9", "nothing"}) {
    EXPECT_EQ(error_of(verify(replaced(maker.sign("version:1.0.0"), "version:1.0.0", edited))),
              "The update signature was altered after signing.");
  }
}

TEST_F(VerifyInstaller, NoByteAfterTheUntrustedCommentCanChangeOrGo) {
  const std::string signature{trim(maker.sign("version:1.2.3"))};
  // Starts at the end of the first line because no signature covers the untrusted comment.
  for (auto index = signature.find('\n'); index < signature.size(); ++index) {
    auto changed = signature;
    // The replacement differs from the byte it replaces, even where that is an "A".
    changed[index] = changed[index] == 'A' ? 'B' : 'A';
    EXPECT_FALSE(verify(changed)) << changed;
    // Cuts the file before this byte, which tries every shorter length down to the first line
    // alone.
    EXPECT_FALSE(verify(signature.substr(0, index))) << index;
  }
  EXPECT_FALSE(verify(signature + "\ntrusted comment: version:1.2.3"));
}

TEST_F(VerifyInstaller, NeedsTheOfferedVersionInTheSignature) {
  // The label stands in the middle of a field here, so it does not count as a version.
  const auto unversioned = maker.sign("file:version:1.2.3");
  // Begins with the offered version, which a comparison of prefixes would accept.
  const auto other = maker.sign("version:1.2.30");
  EXPECT_THAT(error_of(verify(unversioned)), HasSubstr("does not specify the version"));
  EXPECT_THAT(
      error_of(verify(other)),
      HasSubstr("signed for version 1.2.30 but the update endpoint announced version 1.2.3."));

  // The setting excuses a missing version, not a different one.
  settings.require_signed_version = false;
  EXPECT_OK(verify(unversioned));
  EXPECT_FALSE(verify(other));
}

}  // namespace
}  // namespace qm::shell

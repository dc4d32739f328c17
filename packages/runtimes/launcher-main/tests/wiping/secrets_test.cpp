// Signs a player in and renews the session against a provider of the test's own, and searches every
// block of memory that was freed meanwhile for the secrets in play. None may be given back unwiped.

#include <openssl/evp.h>

#include <thread>

#include "configuration.hpp"
#include "oidc.hpp"
#include "qm_core/locked.hpp"
#include "qm_core/owned.hpp"
#include "qm_core/text.hpp"
#include "qm_crypto/random.hpp"
#include "qm_net/url.hpp"
#include "qm_shell/app.hpp"
#include "signin/callback_query.hpp"
#include "signin/signin.hpp"
#include "test_support/fake_desktop.hpp"
#include "test_support/http_stub.hpp"
#include "test_support/sandbox.hpp"
#include "wiping/freed_blocks.hpp"

namespace waypost {
namespace {

using Stub = test::HttpStub;

// Each object makes a fresh Ed25519 pair. The provider publishes the public half as its only key
// and signs the ID token with the private half, so the launcher can check one against the other.
class SigningKey {
 public:
  [[nodiscard]] std::string public_key() const {
    // A raw Ed25519 public key is 32 bytes. The length goes in as the room in the buffer and comes
    // back as the bytes written.
    std::string key(32, '\0');
    std::size_t length = key.size();
    EVP_PKEY_get_raw_public_key(key_.get(), reinterpret_cast<unsigned char*>(key.data()), &length);
    return key;
  }

  [[nodiscard]] std::string sign(std::string_view message) const {
    const Owned<EVP_MD_CTX, EVP_MD_CTX_free> context{EVP_MD_CTX_new()};
    std::string signature(64, '\0');
    std::size_t length = signature.size();
    // No digest is named, because Ed25519 does its own hashing. For the same reason the message is
    // signed in one call and not fed in pieces.
    EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, key_.get());
    EVP_DigestSign(context.get(), reinterpret_cast<unsigned char*>(signature.data()), &length,
                   reinterpret_cast<const unsigned char*>(message.data()), message.size());
    return signature;
  }

 private:
  Owned<EVP_PKEY, EVP_PKEY_free> key_{EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519")};
};

std::string base64url(std::string_view bytes) { return base64_encode(bytes, Base64::url); }

std::string json_answer(const json::Value& body) {
  return Stub::answer(200, json::write(body).value(), "Content-Type: application/json\r\n");
}

/// What a broken provider, or a network that tampers with it, does to a token answer.
enum class Damage { none, bytes_after, cut_short };

std::string damaged(std::string text, Damage damage) {
  if (damage == Damage::bytes_after) text += " x";
  // The two bytes are the closing quote and brace, so the last text never ends although its
  // characters are all there. The text must hold at least two bytes, or the size would wrap round.
  if (damage == Damage::cut_short) text.resize(text.size() - 2);
  return text;
}

/// Without a length, and a few bytes a piece, so that the launcher's copy grows as it arrives.
/// The HTTP answer is whole whatever the damage to its body.
std::string trickling_answer(const json::Value& body, Damage damage = Damage::none) {
  std::string answer =
      "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nTransfer-Encoding: chunked\r\n\r\n";
  const auto text = damaged(json::write(body).value(), damage);
  // A body of 12 bytes goes out as pieces of 5, 5 and 2, each after its size in hexadecimal. The
  // piece of size zero added at the end closes the body.
  for (std::size_t at = 0; at < text.size(); at += 5) {
    const auto piece = std::string_view{text}.substr(at, 5);
    answer += fmt::format("{:x}\r\n{}\r\n", piece.size(), piece);
  }
  return answer + "0\r\n\r\n";
}

/// The provider, with a player who signs in at once in the browser.
class SignIn : public testing::Test {
 protected:
  SignIn() {
    // The system's store outlives the process, so a value left by a run that broke off is removed
    // before the test begins.
    std::ignore = credential_.remove();
    desktop_->browser = [this](const std::string& url) {
      // The visit has a thread of its own, so that opening the address returns to the launcher
      // while the callback request is still under way.
      browser_ = std::jthread{[this, url] { visit(url); }};
    };
  }
  // The body runs before the members are destroyed, so the launcher still owns a live credential
  // here.
  ~SignIn() override { std::ignore = credential_.remove(); }

  [[nodiscard]] std::string issuer() const { return provider_.origin() + "/api/auth"; }

  /// Follows the provider's login straight back to the launcher.
  void visit(const std::string& url) {
    // This thread plays the browser. Its plain copies of the code are not the launcher's to wipe
    // and must not count as finds.
    ignore_freed_blocks_of_this_thread();
    const auto query = parse_callback_query(url.substr(url.find('?') + 1));
    *nonce_.lock() = query.at("nonce").reveal();
    const auto callback = fmt::format(
        "{}?{}", query.at("redirect_uri").reveal(),
        net::encode_form(
            {{"code", code}, {"state", query.at("state").reveal()}, {"iss", issuer()}}));
    std::ignore = net::Agent{}.send({.url = callback, .body_limit = 4096});
  }

  Stub::Handler provider() {
    return [this](const Stub::Request& request) {
      // The handler runs on the stub's thread, where the provider's own copies of the tokens are
      // freed unwiped.
      ignore_freed_blocks_of_this_thread();
      if (request.call == "GET /api/auth/.well-known/openid-configuration") {
        return json_answer(json::Object{
            {"issuer", issuer()},
            {"authorization_endpoint", issuer() + "/oauth2/authorize"},
            {"token_endpoint", issuer() + "/oauth2/token"},
            {"jwks_uri", issuer() + "/jwks"},
            {"id_token_signing_alg_values_supported", json::Array{"EdDSA"}},
        });
      }
      if (request.call == "GET /api/auth/jwks") {
        return json_answer(json::Object{{"keys", json::Array{json::Object{
                                                     {"kty", "OKP"},
                                                     {"crv", "Ed25519"},
                                                     {"x", base64url(key_.public_key())},
                                                 }}}});
      }
      if (request.call != "POST /api/auth/oauth2/token") return Stub::answer(404);
      const auto form = parse_callback_query(request.body);
      if (form.at("grant_type").reveal() == "authorization_code" &&
          form.at("code").reveal() == code) {
        *verifier_.lock() = form.at("code_verifier").reveal();
        auto granted = tokens(0);
        granted.emplace_back("id_token", id_token());
        return trickling_answer(granted);
      }
      // Only the first refresh token is taken. After a renewal that failed to read, the launcher
      // still holds that one, so a second attempt is answered too.
      if (form.at("grant_type").reveal() == "refresh_token" &&
          form.at("refresh_token").reveal() == refresh[0]) {
        // With one grant made, this hands out pair 1 and raises the count to 2. There are three
        // pairs, so a test can be granted tokens three times at most.
        return trickling_answer(tokens(grants_), next_damage());
      }
      return Stub::answer(400, R"({"error":"invalid_grant"})");
    };
  }

  /// Granted for 44 seconds, so that the next request renews it.
  json::Object tokens(std::size_t grant) {
    // Counted when the answer is made, damaged or not, so that secrets() also covers tokens that
    // the launcher failed to read.
    ++grants_;
    return {{"token_type", "Bearer"},
            {"access_token", access[grant]},
            {"expires_in", 44},
            {"refresh_token", refresh[grant]}};
  }

  std::string id_token() {
    const auto now = unix_seconds(Clock::system().now());
    // The nonce comes from the authorization address. visit() keeps it before it delivers the
    // code, so it is there by the time the code is exchanged.
    const auto claims =
        json::Object{{"iss", issuer()},  {"sub", "player"}, {"aud", std::string{oidc_client_id}},
                     {"exp", now + 300}, {"iat", now},      {"nonce", *nonce_.lock()}};
    // The signature covers the encoded header and claims with the dot between them, exactly as
    // they are sent.
    const auto message =
        base64url(R"({"alg":"EdDSA"})") + '.' + base64url(json::write(claims).value());
    return message + '.' + base64url(key_.sign(message));
  }

  // Takes the damages in the order given, one for each renewal. Once they run out, answers are
  // whole.
  Damage next_damage() {
    auto damages = damages_.lock();
    if (damages->empty()) return Damage::none;
    const Damage damage = damages->front();
    damages->erase(damages->begin());
    return damage;
  }

  // Lists only the tokens granted so far, along with the code and its verifier. Call it after the
  // last grant, or later tokens go unsearched.
  [[nodiscard]] FreedBlocks::Secrets secrets() const {
    FreedBlocks::Secrets secrets{{"the authorization code", code},
                                 {"the code verifier", *verifier_.lock()}};
    for (std::size_t grant = 0; grant < grants_; ++grant) {
      secrets.emplace_back(fmt::format("access token {}", grant), access.at(grant));
      secrets.emplace_back(fmt::format("refresh token {}", grant), refresh.at(grant));
    }
    return secrets;
  }

  static std::array<std::string, 3> random_tokens() {
    return {crypto::random_token(32), crypto::random_token(32), crypto::random_token(32)};
  }

  const std::string code = crypto::random_token(32);
  const std::array<std::string, 3> access = random_tokens();
  const std::array<std::string, 3> refresh = random_tokens();

 private:
  SigningKey key_;
  Locked<std::string> nonce_;
  Locked<std::string> verifier_;
  // Atomic because the stub's thread raises it while the test's thread reads it.
  std::atomic<std::size_t> grants_ = 0;
  Locked<std::vector<Damage>> damages_;
  // The stub's thread starts here and its handler uses the members above, so they must be declared
  // first. The browser's thread comes after, so it is joined before the provider goes away.
  const Stub provider_{provider()};
  std::jthread browser_;
  const test::Sandbox sandbox_;
  // The launcher below takes ownership of this object. The reference stays with the fixture to
  // read and remove the stored value, and is good for as long as the launcher lives.
  os::Credential& credential_ =
      *os::Credential::in_system_store("example.quillmere.waypost.wiping-test", "session")
           .release();

 protected:
  // Held by a shared pointer because host() calls shared_from_this().
  const std::shared_ptr<test::FakeDesktop> desktop_ = std::make_shared<test::FakeDesktop>();
  LauncherState launcher{{.service_origin = provider_.origin()},
                         sandbox_ / "data",
                         std::unique_ptr<os::Credential>{&credential_}};

  /// Through the browser, and stored.
  void sign_in() {
    auto app = shell::App::build({}, generate_context(built_in_trust(), page_assets()).value(),
                                 desktop_->host(), {"waypost"});
    // A failed assertion leaves only this function, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE.
    ASSERT_OK(app);
    auto tokens = sign_in_interactive(launcher, app->handle());
    ASSERT_OK(tokens);
    ASSERT_OK(launcher.store_sign_in(*std::move(tokens)));
  }

  [[nodiscard]] std::size_t grants() const { return grants_; }
  /// The next renewals are answered with these damages, one each.
  void damage_renewals(std::vector<Damage> damages) { *damages_.lock() = std::move(damages); }
  // A failed read and an empty store both give nothing.
  [[nodiscard]] std::optional<std::string> stored() const {
    return credential_.read().value_or(std::nullopt);
  }
};

// Checks the search itself, since the tests below pass by finding nothing. The whole string and
// the piece of it must be found, and the Secret must not, which makes two.
TEST(FreedBlocks, HoldWhateverWasFreedUnwiped) {
  const std::string secret = crypto::random_token(32);
  FreedBlocks freed;
  std::ignore = std::string{secret};
  // A part counts as well, as a block may hold only some of a secret.
  std::ignore = std::string{std::string_view{secret}.substr(10, 20)};
  std::ignore = crypto::Secret{std::string{secret}};
  freed.stop();
  EXPECT_THAT(freed.holders({{"the secret", secret}}), testing::SizeIs(2));
}

TEST_F(SignIn, GivesBackNoMemoryThatHoldsASecret) {
  FreedBlocks freed;
  ASSERT_NO_FATAL_FAILURE(sign_in());
  const auto renewed = launcher.access_token();
  // Stopped before the checks, which make and free plain copies of the secrets themselves.
  freed.stop();

  // One grant for the sign-in and one for the renewal that asking for an access token sets off.
  EXPECT_EQ(grants(), 2);
  EXPECT_EQ(renewed, access[1]);
  EXPECT_EQ(stored(), "oidc:" + refresh[1]);
  // Shows that blocks were recorded at all. Without it, a recorder that saw nothing would pass the
  // last check.
  EXPECT_GT(freed.count(), 100U);
  EXPECT_THAT(freed.holders(secrets()), testing::IsEmpty());
}

// Two renewals fail: a whole answer with bytes after it, and one cut off inside its last text.
// Both hold their new tokens whole, which go with the rest of what was read.
TEST_F(SignIn, GivesBackNoMemoryThatHoldsASecretFromAnAnswerThatFailsToRead) {
  ASSERT_NO_FATAL_FAILURE(sign_in());
  damage_renewals({Damage::bytes_after, Damage::cut_short});

  // Starts after the sign-in, so only the two failed renewals are watched.
  FreedBlocks freed;
  const auto after_bytes_after = launcher.access_token();
  const auto after_cut_short = launcher.access_token();
  freed.stop();

  // The sign-in and both failed renewals, so the search covers all three pairs.
  EXPECT_EQ(grants(), 3);
  EXPECT_EQ(after_bytes_after, std::nullopt);
  EXPECT_EQ(after_cut_short, std::nullopt);
  // A renewal that fails leaves the stored token as it was.
  EXPECT_EQ(stored(), "oidc:" + refresh[0]);
  EXPECT_THAT(freed.holders(secrets()), testing::IsEmpty());
}

}  // namespace
}  // namespace waypost

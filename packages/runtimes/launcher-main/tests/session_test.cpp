/*
 * Plays sessions against a stubbed service and an in-memory credential store that the test can
 * lock. `sign_in` hands tokens straight to the launcher, `on` dictates what the service answers,
 * and the tests compare what the launcher gives back with what is left in the store. The store
 * holds "oidc:" and the refresh token, while the access token has to be renewed once its time is
 * up. A marker from `session_id` stands for one sign-in, so a task that took it earlier can be
 * told that the account has changed.
 */
#include "session.hpp"

#include <latch>

#include "oidc.hpp"
#include "stub_service.hpp"

namespace waypost {
namespace {

using namespace std::chrono_literals;
using test::error_of;

const std::string renewal = "POST /api/auth/oauth2/token";
const std::string revocation = "POST /v1/launcher/sign-out";
const std::string lookup = "GET /v1/launcher/me";

const std::string store_error =
    "Could not access secure credential storage. Unlock it and try again.";
const std::string not_revoked =
    "Signed out locally. Could not reach the server to revoke this device.";

// Some failures arrive wrapped by ApiError and some bare. A locked store gives `store_error`
// wrapped from `account`, but bare from `store_sign_in` and `sign_out`.
std::string unexpected(std::string reason) { return ApiError::unexpected(std::move(reason)).fmt(); }

class SignedIn : public WithStubService {
 protected:
  /// The tokens are "{name}-access" and "{name}-refresh".
  Result<> sign_in(const std::string& name, std::chrono::seconds lifetime = 1h) {
    // A lifetime of 0s stores an access token that has already ended, so its next use has to go
    // through a renewal.
    return launcher.store_sign_in({crypto::Secret{name + "-access"},
                                   crypto::Secret{name + "-refresh"},
                                   Clock::system().now() + lifetime});
  }

  void grant_renewals() {
    on(renewal, 200,
       R"({"token_type":"Bearer","access_token":"new-access","refresh_token":"new-refresh",
           "expires_in":3600})");
  }

  // Looks past `locked`, so a test can see what remains in a store that the launcher cannot open.
  std::optional<std::string> stored() { return *credential.value.lock(); }
};

// The time of use is the granted time less 45 seconds, held between 0 and 255. So 100 gives 55,
// 300 gives 255, and 44 gives 0 instead of wrapping around. The largest value must not overflow
// the time point.
TEST(SessionTokens, AreUsedBrieflyAndNeverCloseToTheirEnd) {
  const std::pair<std::uint64_t, std::chrono::seconds> cases[]{
      {0, 0s}, {44, 0s}, {45, 0s}, {100, 55s}, {300, 255s}, {UINT64_MAX, 255s}};
  const WallTime now{1000h};
  for (const auto& [granted, used] : cases) {
    const auto tokens = SessionTokens::from_token_response(
        {.refresh_token = crypto::Secret{}, .expires_in = granted}, now);
    EXPECT_EQ(tokens.value().expires_at, now + used) << granted;
  }
}

TEST_F(SignedIn, ManyCallersShareOneRenewalWhichKeepsTheMarker) {
  // The ampersand would split the form body if it were sent as it is, hence "a%26b" in the request
  // expected below.
  ASSERT_OK(sign_in("a&b", 0s));
  const auto marker = launcher.session_id().value();
  grant_renewals();

  // Holds the callers back until the sixteenth arrives, so that their calls overlap. The number
  // must match the loop, or they would wait forever.
  std::latch start{16};
  std::vector<std::jthread> callers;
  for (int count = 0; count < 16; ++count) {
    callers.emplace_back([&] {
      start.arrive_and_wait();
      EXPECT_EQ(launcher.require_session(marker), "new-access");
    });
  }
  // Destroying a jthread joins it, so the requests are counted after the last caller is done.
  callers.clear();

  ASSERT_EQ(service.requests().size(), 1U);
  EXPECT_EQ(service.requests()[0].body,
            "grant_type=refresh_token&refresh_token=a%26b-refresh&client_id=waypost-desktop");
  EXPECT_EQ(stored(), "oidc:new-refresh");
}

TEST_F(SignedIn, OnlyARejectedRefreshTokenIsGivenUp) {
  ASSERT_OK(sign_in("old", 0s));
  const auto marker = launcher.session_id().value();
  const std::string unavailable =
      "could not reach Marrowby’s Waypost (session renewal unavailable)";
  // Each row lacks one part of a proper rejection or a proper grant: the wrong status, the wrong
  // error code, or no refresh token in the answer.
  const std::tuple<int, const char*, std::string> failures[]{
      {503, "<html>", unavailable},
      {400, R"({"error":"invalid_client"})", unavailable},
      {200, R"({"error":"invalid_grant"})", unavailable},
      {200, R"({"token_type":"Bearer","access_token":"a","expires_in":60})",
       unexpected("Invalid response from the sign-in service")},
  };
  // The same marker serves each round, so a failure that ended the session would also break the
  // rounds after it.
  for (const auto& [status, body, expected] : failures) {
    on(renewal, status, body);
    EXPECT_EQ(error_of(launcher.require_session(marker)), expected);
    EXPECT_EQ(stored(), "oidc:old-refresh");
  }

  // Status 400 and "invalid_grant" together are what discards the credential and the session.
  // Either one alone was survived above.
  on(renewal, 400, R"({"error":"invalid_grant"})");
  EXPECT_EQ(error_of(launcher.require_session(marker)), "Sign in first");
  EXPECT_EQ(stored(), std::nullopt);
  EXPECT_EQ(launcher.session_id(), std::nullopt);
}

TEST_F(SignedIn, AnEmptyStoreIsNotAskedAgainButALockedOneIs) {
  credential.locked = true;
  EXPECT_EQ(error_of(launcher.account()), unexpected(store_error));
  // The failed read was not remembered as an empty store, so after unlocking the launcher reads
  // again and renews with what it finds.
  credential.locked = false;
  *credential.value.lock() = "oidc:";
  grant_renewals();
  EXPECT_EQ(launcher.access_token(), "new-access");

  ASSERT_OK(sign_in("brief", 0s));
  credential.value.lock()->reset();
  // The token has ended and the store holds nothing to renew it with. This finding is kept:
  // renewals are still granted here, so reading the planted credential afterwards would have given
  // "new-access".
  EXPECT_EQ(launcher.access_token(), std::nullopt);
  *credential.value.lock() = "oidc:planted";
  EXPECT_EQ(error_of(launcher.require_session(launcher.session_id().value())), "Sign in first");
}

TEST_F(SignedIn, AStoredBearerTokenIsRevokedAndNeverUsed) {
  *credential.value.lock() = "oidc";
  // A stored text without the colon is taken as a bearer token itself. While the service fails to
  // revoke it, it stays stored so that the next call can try again.
  on(revocation, 503);
  EXPECT_EQ(launcher.access_token(), std::nullopt);
  EXPECT_EQ(stored(), "oidc");

  on(revocation, 204);
  EXPECT_EQ(launcher.access_token(), std::nullopt);
  EXPECT_EQ(stored(), std::nullopt);
  EXPECT_EQ(service.requests().back().header("Authorization"), "Bearer oidc");
}

TEST_F(SignedIn, ANewSignInEndsTheTasksOfTheOldOneUnlessItCannotBeStored) {
  ASSERT_OK(sign_in("first"));
  const auto marker = launcher.session_id().value();
  credential.locked = true;
  // The store refuses before anything changes in memory, so the first session and its marker go on
  // working.
  EXPECT_EQ(error_of(sign_in("second")), store_error);
  EXPECT_EQ(launcher.require_session(marker), "first-access");

  credential.locked = false;
  ASSERT_OK(sign_in("second"));
  EXPECT_EQ(error_of(launcher.require_session(marker)), "Account changed");
}

TEST_F(SignedIn, ARefusalSignsOutOnlyIfItConcernsTheCurrentToken) {
  ASSERT_OK(sign_in("first"));
  // The handler runs while the lookup is under way, so the second sign-in lands between sending
  // "first-access" and its refusal. The launcher must not hold a lock that `store_sign_in` needs
  // while it waits for the answer, or this would hang.
  on(lookup, [&](const Stub::Request&) {
    EXPECT_OK(sign_in("second"));
    return Stub::answer(401);
  });
  EXPECT_FALSE(launcher.account().value());
  EXPECT_EQ(launcher.access_token(), "second-access");

  // Now the refused token is the current one, so the session and the stored credential both go.
  on(lookup, 401);
  EXPECT_FALSE(launcher.account().value());
  EXPECT_EQ(launcher.access_token(), std::nullopt);
  EXPECT_EQ(stored(), std::nullopt);
}

TEST_F(SignedIn, SigningOutAlwaysWorksHereAndSaysWhatDidNot) {
  struct Case {
    std::chrono::seconds lifetime;
    int revocation_status;
    bool locked;
    std::string expected;
  };
  // A redirect does not count as revoked. With 0s a renewal is needed first, and the stub answers
  // it with 404 because no answer is set. In the last row both steps fail and the store's error
  // wins. That row must stay last, as a locked store would make the next `sign_in` fail.
  for (const auto& [lifetime, status, locked, expected] : {
           Case{1h, 204, false, "(no error)"},
           Case{1h, 302, false, not_revoked},
           Case{0s, 204, false, not_revoked},  // The renewal before it fails.
           Case{1h, 500, true, store_error},
       }) {
    ASSERT_OK(sign_in("any", lifetime));
    on(revocation, status);
    credential.locked = locked;
    EXPECT_EQ(error_of(launcher.sign_out()), expected);
    // The credential outlives the sign-out just where the store was locked. Even then the launcher
    // must not go back to it, as the next two lines check.
    EXPECT_EQ(stored().has_value(), locked);
    EXPECT_EQ(launcher.session_id(), std::nullopt);
    EXPECT_EQ(launcher.access_token(), std::nullopt);
  }
}

TEST(InstallationId, IsKeptAsItIsOrMadeAnew) {
  // A well-formed id is kept without changing its case, while a trailing newline is enough to have
  // it replaced.
  const std::string upper(32, 'A');
  const test::Sandbox sandbox{{{"kept/installation-id", upper},
                               {"broken/installation-id", upper + '\n'},
                               {"blocked", "a file"}}};
  EXPECT_EQ(installation_id(sandbox / "kept").value(), upper);
  // A missing folder is created along with its parents, and the id returned must be the one
  // written.
  for (const char* folder : {"broken", "not/there"}) {
    const auto id = installation_id(sandbox / folder).value();
    EXPECT_NE(id, upper);
    EXPECT_EQ(sandbox.tree(folder), (test::Tree{{"installation-id", id}}));
  }
  // A file stands where the folder would have to be, so no id can be stored and the call fails.
  EXPECT_FALSE(installation_id(sandbox / "blocked"));
}

}  // namespace
}  // namespace waypost

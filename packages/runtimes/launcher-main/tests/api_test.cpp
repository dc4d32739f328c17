/*
 * Scripts the stub service's answer for one route at a time, calls the client function that uses
 * it, and compares the resulting JSON or error sentence. The stub also records what reached it, so
 * each test ends by looking at the requests themselves: method, headers and body. Replies are
 * keyed by method and path, and a later `on` for the same route replaces the earlier one.
 */
#include "api.hpp"

#include "stub_service.hpp"

namespace waypost {
namespace {

using Api = WithStubService;
using test::error_of;
using testing::StartsWith;

TEST_F(Api, ReadsTheAccountOrSaysWhyNot) {
  const std::string unexpected = "Marrowby’s Waypost sent something unexpected (";
  // The answers are raw HTTP text. Objects and positional arrays are both understood, unknown
  // fields are skipped, and an absent `image` or `beta` becomes null or false. A 401 is a
  // successful result holding null, while a 403 is an error. The length 10485761 is one byte over
  // 10 MiB.
  const std::pair<std::string, std::string> cases[]{
      {Stub::answer(200, R"({"x":[],"tier":"free","user":{"name":"N","id":"1"}})"),
       R"({"user":{"id":"1","name":"N","image":null},"tier":"free","beta":false})"},
      {Stub::answer(200, R"([["1","N","a.png"],"pro",true])"),
       R"({"user":{"id":"1","name":"N","image":"a.png"},"tier":"pro","beta":true})"},
      {Stub::answer(401), "null"},
      {Stub::answer(403), "this account does not include that content"},
      {Stub::answer(500), "Marrowby’s Waypost answered with HTTP 500"},
      {Stub::answer(200), unexpected},
      {Stub::answer(200, R"({"user":["1","N",null]})"), unexpected + "missing field `tier`"},
      {"HTTP/1.1 200 OK\r\nContent-Length: 10485761\r\n\r\n", unexpected + "the answer is longer"},
      {"Connection: close", "could not reach Marrowby’s Waypost ("},
  };
  for (const auto& [answer, expected] : cases) {
    on("GET /v1/launcher/me", [answer](const Stub::Request&) { return answer; });
    const auto account = fetch_account(launcher, "token");
    // A prefix is compared because the sentences that open a bracket go on with details not
    // spelled out here.
    EXPECT_THAT(account ? json::write(*account).value() : error_of(account), StartsWith(expected));
  }
  EXPECT_EQ(service.requests().front().header("Authorization"), "Bearer token");
}

TEST_F(Api, OnlyASuccessStatusMeansThatAChangeWasMade) {
  // A redirect counts as a failure here, and so does a 401, which `fetch_account` turns into null
  // instead.
  const std::pair<int, std::string> cases[]{
      {204, "(no error)"},
      {307, "Marrowby’s Waypost answered with HTTP 307"},
      {401, "sign in to continue"},
  };
  for (const auto& [status, expected] : cases) {
    on("POST /v1/launcher/recording", status);
    on("DELETE /v1/launcher/recording", status);
    on("POST /v1/launcher/sign-out", status);
    EXPECT_EQ(error_of(send_recording(launcher, "t", json::Object{{"level", 7}})), expected);
    EXPECT_EQ(error_of(send_recording(launcher, "t", std::nullopt)), expected);
    EXPECT_EQ(error_of(revoke_session(launcher, "t")), expected);
  }

  // Three requests are made per case, so the first three belong to the 204 case: a POST with
  // settings, a DELETE for `std::nullopt`, and the sign-out, which has neither body nor content
  // type.
  const auto requests = service.requests();
  EXPECT_EQ(requests[0].header("Content-Type"), "application/json; charset=utf-8");
  EXPECT_EQ(requests[0].body, "{\n  \"level\": 7\n}");
  EXPECT_EQ(requests[1].call + requests[1].body, "DELETE /v1/launcher/recording");
  EXPECT_EQ(requests[2].header("Content-Type") + requests[2].body, "");
}

}  // namespace
}  // namespace waypost

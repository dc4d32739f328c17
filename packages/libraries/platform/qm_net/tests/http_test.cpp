// TLS and proxies are tried by the scenarios, against the stand-in service.

#include "qm_net/http.hpp"

#include <stdexcept>

#include "qm_core/text.hpp"
#include "test_support/http_stub.hpp"
#include "test_support/result.hpp"

namespace qm::net {
namespace {

using test::HttpStub;
using enum HttpError::Kind;

// The bytes go out untouched, so a test can send a broken or unfinished answer. The handler holds
// its own copy because it runs after this function has returned.
HttpStub answering(std::string bytes) {
  return HttpStub{[bytes](const HttpStub::Request&) { return bytes; }};
}

// Answers with the method and path that arrived, so the body shows which request the server saw.
std::string echo(const HttpStub::Request& request) { return HttpStub::answer(200, request.call); }

// Flattens an answer or an error into one string, so that a table can hold both: "200 12345" or
// "error 400".
std::string outcome(const Result<Response, HttpError>& answer) {
  if (answer) return fmt::format("{} {}", answer->status, answer->body);
  switch (answer.error().kind) {
    case transport: return "no answer";
    case status: return fmt::format("error {}", answer.error().status);
    case body: return "bad body";
  }
  std::unreachable();
}

TEST(Http, TellsWhereAnAnswerWentWrong) {
  const std::string chunked = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
  // The limit is 5 bytes. Six announced bytes fail at the head, while the chunked answer fails
  // only when its second chunk would make 3 bytes into 6. A close after 3 of 5 bytes is a bad
  // body, but a close within the head is no answer. The 103 head is skipped, the redirect is
  // handed back and not followed, and the 599 shows that the status is judged before the length.
  const std::pair<std::string, std::string> cases[]{
      {HttpStub::answer(200, "12345"), "200 12345"},
      {HttpStub::answer(200, "123456"), "bad body"},
      {chunked + "3\r\n123\r\n2\r\n45\r\n0\r\n\r\n", "200 12345"},
      {chunked + "3\r\n123\r\n3\r\n456\r\n0\r\n\r\n", "bad body"},
      {"HTTP/1.1 200 OK\r\nContent-Length: 5\r\nConnection: close\r\n\r\n123", "bad body"},
      {"HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Le", "no answer"},
      {"HTTP/1.1 103 Early Hints\r\n\r\n" + HttpStub::answer(200, "late"), "200 late"},
      {HttpStub::answer(302, "moved", "Location: /elsewhere\r\n"), "302 moved"},
      {HttpStub::answer(400), "error 400"},
      {HttpStub::answer(599, "longer than the limit"), "error 599"},
  };
  const Agent agent;
  for (const auto& [bytes, expected] : cases) {
    const auto server = answering(bytes);
    EXPECT_EQ(outcome(agent.send({.url = server.origin(), .body_limit = 5})), expected) << bytes;
  }
}

TEST(Http, CanHandBackAnErrorAnswerWithItsHeaders) {
  const auto server =
      answering(HttpStub::answer(400, "why", "X-Tag:  first \r\nx-tag: second\r\n"));
  // With are_answers the 400 is not refused at the end of its head, so its body is collected under
  // the same limit as any other.
  const auto answer = Agent{{.error_statuses = ErrorStatuses::are_answers}}.send(
      {.url = server.origin(), .body_limit = 5});
  ASSERT_EQ(outcome(answer), "400 why");
  // The value has lost the blanks around it, the name is found in any case, and of two headers
  // with one name the first is returned.
  EXPECT_EQ(answer->header("x-TAG"), "first");
  EXPECT_EQ(answer->header("x-other"), std::nullopt);
}

TEST(Http, ABodyThatStallsTimesOutUnlessItIsNotWanted) {
  const auto server = answering("HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\n123");
  // Without a body limit the transfer ends at the head, so the two missing bytes are never waited
  // for and the body is empty.
  EXPECT_EQ(outcome(Agent{}.send({.url = server.origin()})), "200 ");
  const Agent hasty{{.timeout = std::chrono::milliseconds{50}}};
  // The same answer now has to be read to its end, and only the timeout gets the agent out. The
  // text is lowered because its wording, capitals included, is not our own.
  EXPECT_THAT(to_lower(test::error_of(hasty.send({.url = server.origin(), .body_limit = 5}))),
              testing::HasSubstr("time"));
}

TEST(Http, ReportsProgressAndSurvivesAListenerThatThrows) {
  const auto server = answering(HttpStub::answer(200, "12345"));
  const Agent agent;
  Request request{.url = server.origin(), .body_limit = 5};
  // The exception is thrown inside libcurl's write callback, has to be held until the transfer is
  // over, and comes out of send().
  request.progress = [](auto, auto) { throw std::logic_error{"listener"}; };
  EXPECT_THROW(std::ignore = agent.send(request), std::logic_error);

  std::size_t received = 0;
  // The body may arrive in several chunks, so their sizes are added up; the total is known from
  // the first on, thanks to Content-Length.
  request.progress = [&](std::size_t chunk, std::optional<std::uint64_t> total) {
    received += chunk;
    EXPECT_EQ(total, 5U);
  };
  EXPECT_OK(agent.send(request));
  EXPECT_EQ(received, 5U);
}

TEST(Http, SendsNothingThatCouldBeReadAsAnotherRequest) {
  const HttpStub server{echo};
  // The three try a line break in a header, a NUL in the path and a scheme that reads local files.
  // The explicit length of 4 keeps the NUL, where a plain literal would end at "/a". The file
  // request has a generous limit, so a file that was read would show up as a body.
  for (const Request& request : {
           Request{.url = server.origin(), .headers = {bearer("a\r\nX-Forged: 1")}},
           Request{.url = server.origin() + std::string{"/a\0b", 4}},
           Request{.url = "file:///etc/passwd", .body_limit = 100'000},
       }) {
    EXPECT_EQ(outcome(Agent{}.send(request)), "no answer");
  }
  // "no answer" alone would also fit a request that was sent and then failed; this shows that none
  // arrived.
  EXPECT_TRUE(server.requests().empty());
}

TEST(Http, ReusesAConnectionAndNothingElseOfAnEarlierRequest) {
  const HttpStub server{echo};
  const Agent agent;
  const auto send = [&](Request request) {
    request.url = server.origin();
    request.body_limit = 100;
    return outcome(agent.send(request));
  };
  // The first request sets a method, a header and a body, all of which the later ones leave out.
  // Anything left on the handle would show in the last request.
  EXPECT_EQ(send({.method = Method::post, .headers = {bearer("t")}, .body = "b"}), "200 POST /");
  EXPECT_EQ(send({.method = Method::delete_}), "200 DELETE /");
  EXPECT_EQ(send({}), "200 GET /");

  const auto last = server.requests().back();
  // All three requests went over the server's first connection, so resetting the handle has not
  // cost the connection.
  EXPECT_EQ(last.connection, 1);
  EXPECT_EQ(last.header("Authorization") + last.body, "");
}

TEST(Http, ServesManyThreadsAtOnce) {
  const HttpStub server{echo};
  const Agent agent;
  std::vector<std::jthread> threads;
  for (int thread = 0; thread < 8; ++thread) {
    // The thread number is captured by value, since the loop changes it while the thread runs.
    threads.emplace_back([&, thread] {
      for (int round = 0; round < 20; ++round) {
        // Each of the 160 paths is different, so an answer that reached the wrong thread would be
        // noticed.
        const auto path = fmt::format("/{}/{}", thread, round);
        EXPECT_EQ(outcome(agent.send({.url = server.origin() + path, .body_limit = 100})),
                  "200 GET " + path);
      }
    });
  }
  // Destroying the threads joins them, so all requests are recorded before they are looked at.
  threads.clear();
  // At most 8 connections for 160 requests means that they are reused under load as well.
  for (const auto& request : server.requests()) EXPECT_LE(request.connection, 8);
}

}  // namespace
}  // namespace qm::net

/*
 * Checks how `Site` turns an address into a file, a content type and headers. The first two tests
 * share one site over a small table of files, and the last builds a site without any. Addresses
 * are made by appending text to the origin, so text without a leading slash can change the host.
 */
#include "site.hpp"

#include <array>

#include "test_support/result.hpp"

namespace qm::shell {
namespace {

using testing::ElementsAre;
using testing::Pair;

const std::string origin = "http://app.localhost";
// The 0xFF byte is there to be replaced on the way out, and the capitals in "/A.JS" show that
// lookup heeds case.
constexpr std::array assets{
    EmbeddedFile{"/index.html", "index"},
    EmbeddedFile{"/help/index.html", "help"},
    EmbeddedFile{"/about.html", "about\xFF"},
    EmbeddedFile{"/a.css", "style"},
    EmbeddedFile{"/A.JS", "script"},
    EmbeddedFile{"/assets/dawn.webp", "RIFF....WEBP"},
    EmbeddedFile{"/assets/face.woff2", "wOF2"},
    EmbeddedFile{"/sounds/open.wav", "RIFF....WAVE"},
};
const Site site{origin, assets, "default-src 'self'; script-src 'self'; style-src 'self'", "abc"};

TEST(Site, FindsAnAssetAndItsTypeForEveryPath) {
  struct Case {
    std::string path, body, type;
  };
  // The type follows the requested path even when a fallback supplies the body: "/a.js" misses
  // "/A.JS" and yields the index page as text/javascript. Escapes, backslashes, doubled slashes
  // and "." are evened out before the lookup, but "/assets/../a.css" is not resolved to "/a.css"
  // and falls back to the index.
  for (const auto& [path, body, type] : std::vector<Case>{
           {"", "index", "text/html"},
           {"/", "index", "text/html"},
           {"?/a.css", "index", "text/html"},
           {"/a.css#x?y", "style", "text/css"},
           {"/a.css/", "style", "text/css"},
           {"/A.JS", "script", "text/javascript"},
           {"/sounds/open.wav?x=1", "RIFF....WAVE", "audio/x-wav"},
           {"/assets/face.woff2", "wOF2", "application/font-woff"},
           {"/assets/dawn%2Ewebp", "RIFF....WEBP", "image/webp"},
           {"/assets\\dawn.webp", "RIFF....WEBP", "image/webp"},
           {"//assets/.//dawn.webp", "RIFF....WEBP", "image/webp"},
           // The fallbacks, in their order.
           {"/about", "about\uFFFD", "text/html"},
           {"/help/", "help", "text/html"},
           {"/assets/none.webp", "index", "text/html"},
           {"/a.js", "index", "text/javascript"},
           {"/assets/../a.css", "index", "text/css"},
           {"/%FF%", "index", "text/html"},
           {".evil.test/a.css", "index", "text/html"},
       }) {
    const auto response = site.serve(origin + path);
    EXPECT_EQ(response.status, 200) << path;
    EXPECT_EQ(response.body, body) << path;
    EXPECT_EQ(response.content_type, type) << path;
  }
}

TEST(Site, SendsThePolicyWithEveryDocumentAndNothingElse) {
  const auto cors = Pair("Access-Control-Allow-Origin", origin);
  // The hash is added to `script-src` alone, and the other directives go out as they were given.
  const auto policy =
      Pair("Content-Security-Policy",
           "default-src 'self'; script-src 'self' "
           "'sha256-ungWv48Bz+pBQUDeXa4iI7ADYaOWF3qctBD/YfIAFa0='; style-src 'self'");
  EXPECT_THAT(site.serve(origin + "/index.html").headers, ElementsAre(cors, policy));
  // No such file exists, so the index page is served, and the policy goes with it despite the
  // ".css" in the path.
  EXPECT_THAT(site.serve(origin + "/none.css").headers, ElementsAre(cors, policy));
  EXPECT_THAT(site.serve(origin + "/a.css").headers, ElementsAre(cors));
}

TEST(Site, WithoutADocumentAnswersWithAnError) {
  // With no index page to fall back on, the error names the path, unescaped and without its
  // leading slash.
  const auto response = Site{origin, {}, "", ""}.serve(origin + "/a%20b.css");
  EXPECT_EQ(response.status, 500);
  EXPECT_EQ(response.content_type, "text/plain");
  EXPECT_EQ(response.body, "asset not found: a b.css");
  EXPECT_THAT(response.headers, ElementsAre(Pair("Access-Control-Allow-Origin", origin)));
}

}  // namespace
}  // namespace qm::shell

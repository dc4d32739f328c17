/*
 * Tests the text helpers: UTF-8 repair, UTF-16 conversion, trimming, and the hex, Base64 and
 * percent codecs. Most cases pair an input with its exact output, and the strict decoders must
 * return nothing for malformed input.
 */
#include "qm_core/text.hpp"

#include <gtest/gtest.h>

namespace qm {
namespace {

using Pairs = std::vector<std::pair<std::string_view, std::string_view>>;

TEST(Text, ReplacesEachMaximalIllFormedSequenceOnce) {
  for (const auto& [bytes, text] : Pairs{
           {"é€😀", "é€😀"},
           {"a\xF0\x9F\x98z", "a\uFFFDz"},          // cut short
           {"\xC0\xAF", "\uFFFD\uFFFD"},            // overlong
           {"\xED\xA0\x80", "\uFFFD\uFFFD\uFFFD"},  // a surrogate
           {"\xF4\x90\x80", "\uFFFD\uFFFD\uFFFD"},  // past U+10FFFF
           {"\xE2\x82", "\uFFFD"},
       }) {
    EXPECT_EQ(to_valid_utf8(bytes), text);
    // Text is valid exactly when the repair leaves it unchanged.
    EXPECT_EQ(is_valid_utf8(bytes), bytes == text);
  }
}

TEST(Text, Utf16SurvivesTheRoundTripWithLoneSurrogates) {
  EXPECT_EQ(to_utf16("aé€😀"), u"aé€😀");
  EXPECT_EQ(from_utf16(u"aé€😀"), "aé€😀");

  // A lone surrogate has no valid UTF-8 form, so the intermediate bytes are ill-formed on purpose.
  // Passing them through to_valid_utf8 would lose it.
  const std::u16string lone{u'a', 0xD800, u'b'};
  EXPECT_FALSE(is_valid_utf8(from_utf16(lone)));
  EXPECT_EQ(to_utf16(from_utf16(lone)), lone);
}

TEST(Text, TrimsUnicodeWhiteSpace) {
  EXPECT_EQ(trim("\u00A0 a é\r\u3000"), "a é");
  EXPECT_EQ(trim(" \t"), "");
}

TEST(Text, HexTakesEitherCaseAndWholeBytesOnly) {
  EXPECT_EQ(hex_encode("\x01\xFE"), "01fe");
  EXPECT_EQ(hex_decode("01Fe"), "\x01\xFE");
  EXPECT_EQ(hex_decode(""), "");
  EXPECT_FALSE(hex_decode("012"));
  EXPECT_FALSE(hex_decode("0g"));
}

TEST(Text, Base64AcceptsOnlyItsOwnSpelling) {
  for (const auto& [bytes, text] : Pairs{
           {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foobar", "Zm9vYmFy"}, {"\xFB\xFF", "+/8="}}) {
    EXPECT_EQ(base64_encode(bytes), text);
    EXPECT_EQ(base64_decode(text), bytes);
  }
  EXPECT_EQ(base64_encode("\xFB\xFF", Base64::url), "-_8");
  EXPECT_EQ(base64_decode("-_8", Base64::url), "\xFB\xFF");
  // Zh== would decode to the same byte as Zg== but has a spare bit set, so each byte string keeps
  // a single spelling. The standard alphabet also insists on its padding.
  for (const auto* text : {"Zg", "Zg=", "Zh==", "Zg==Zg==", "Z g==", "-_8="}) {
    EXPECT_FALSE(base64_decode(text)) << text;
  }
}

TEST(Text, PercentDecodingKeepsWhatIsNoEscape) {
  // A plus sign is not turned into a space, and a percent sign without two hex digits stays as it
  // is.
  EXPECT_EQ(percent_decode("a%2Eb%2e+%+1%4"), "a.b.+%+1%4");
}

}  // namespace
}  // namespace qm

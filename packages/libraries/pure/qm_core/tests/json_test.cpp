/*
 * Checks the JSON reader and writer as pairs of input text and expected output. The first tests go
 * through parse and write alone, then a recording callback shows which texts a failed parse gives
 * up. The last test reads text into a sample record with parse_as and writes it back, so one table
 * can hold both results and error messages. Positions in messages count lines and columns from 1,
 * and input that ends too soon is located one column past its last byte.
 */
#include "qm_core/json_read.hpp"
#include "test_support/result.hpp"

namespace qm::json {
namespace {

using namespace std::literals;
using test::error_of;
using Cases = std::vector<std::pair<std::string, std::string>>;

TEST(JsonText, WritesBackWhatItRead) {
  // Integers that fit 64 bits keep every digit, while 18446744073709551616, one past the unsigned
  // range, becomes a double. A number written with a fraction or exponent stays a floating point
  // one (2.0 is not shortened to 2), -0 keeps its sign as -0.0, and underflow gives 0.0 instead of
  // an error. An object keeps its members in order, and both copies of a repeated key.
  for (const auto& [text, written] : Cases{
           {" [18446744073709551615, -9223372036854775808]\r\n",
            "[18446744073709551615,-9223372036854775808]"},
           {"[2.0, 1e2, -0, 18446744073709551616, 1e-999]",
            "[2.0,100.0,-0.0,1.8446744073709552e+19,0.0]"},
           {"0." + std::string(400, '0') + "1", "0.0"},
           {R"({"b": 1, "a": null, "b": true})", R"({"b":1,"a":null,"b":true})"},
           {R"("\t\u001F\/\u00e9\ud83d\ude00\u007f\"\\")", "\"\\t\\u001f/é😀\x7F\\\"\\\\\""},
       }) {
    EXPECT_EQ(write(parse(text).value()), written);
  }
}

TEST(JsonText, PrettyLayout) {
  const Value value = Object{{"a", Array{1, Object{}}}, {"b", Array{}}};
  // Empty containers stay on one line, even in the pretty layout.
  EXPECT_EQ(write(value, Layout::pretty), "{\n  \"a\": [\n    1,\n    {}\n  ],\n  \"b\": []\n}");
}

TEST(JsonText, RefusesToWriteWhatIsNotUnicode) {
  EXPECT_EQ(error_of(write("\xFF")), "path contains invalid UTF-8 characters");
}

TEST(JsonText, NamesAndLocatesSyntaxErrors) {
  // The reader reports the first byte it can't accept: in [1,] that is the bracket at column 4,
  // after the comma. A bad surrogate is located after its six-character escape, hence column 8. Of
  // the 100,000 open brackets the 129th is refused, so deep input ends in an error long before its
  // last byte.
  for (const auto& [text, message] : Cases{
           {"", "EOF while parsing a value at line 1 column 1"},
           {"[1", "EOF while parsing a list at line 1 column 3"},
           {R"({"a")", "EOF while parsing an object at line 1 column 5"},
           {R"("a)", "EOF while parsing a string at line 1 column 3"},
           {R"({"a" 1})", "expected `:` at line 1 column 6"},
           {"[1\n 2]", "expected `,` or `]` at line 2 column 2"},
           {R"({"a":1])", "expected `,` or `}` at line 1 column 7"},
           {"nul!", "expected ident at line 1 column 4"},
           {"\xEF\xBB\xBF{}", "expected value at line 1 column 1"},
           {R"("\q")", "invalid escape at line 1 column 3"},
           {"01", "invalid number at line 1 column 2"},
           {"1.e5", "invalid number at line 1 column 3"},
           {"1" + std::string(400, '0') + "e-1", "number out of range at line 1 column 1"},
           {"1e999", "number out of range at line 1 column 1"},
           {"\"\xFF\"", "invalid unicode code point at line 1 column 2"},
           {"\"\t\"",
            R"(control character (\u0000-\u001F) found while parsing a string at line 1 column 2)"},
           {"{1:1}", "key must be a string at line 1 column 2"},
           {R"("\udc00")", "lone leading surrogate in hex escape at line 1 column 8"},
           {R"("\ud800x")", "unexpected end of hex escape at line 1 column 8"},
           {"[1,]", "trailing comma at line 1 column 4"},
           {"{}\n\nx", "trailing characters at line 3 column 1"},
           {std::string(100'000, '['), "recursion limit exceeded at line 1 column 129"},
       }) {
    EXPECT_EQ(error_of(parse(text)), message);
  }
  // Exactly max_depth levels must still be read, which fixes the limit from the other side.
  EXPECT_OK(parse(std::string(max_depth, '[') + std::string(max_depth, ']')));
}

// Shared by the callback and the test below, so it has to be cleared before each parse.
std::vector<std::string> handed_over;
// Moves the text out and leaves the reader's own string empty.
void hand_over(std::string& text) { handed_over.push_back(std::exchange(text, {})); }

// A token answer that fails to read must still be wiped, wherever it stops.
TEST(JsonText, HandsOverEveryTextOfAFailedReading) {
  using Texts = std::vector<std::string>;
  // Keys count as well as values, and so does a string that was only partly read, such as thr or
  // the one before a bad escape. Numbers and literals have no text to hand over. The comparison
  // ignores order, so the reader may release its texts in whatever order suits it.
  for (const auto& [text, read] : std::vector<std::pair<std::string, Texts>>{
           {R"({"token":"one"} x)", {"token", "one"}},
           {R"({"a":["one",{"b":"two"}],"c":"thr)", {"a", "one", "b", "two", "c", "thr"}},
           {R"({"a":"one")", {"a", "one"}},
           {R"({"a":"one","b":1e999})", {"a", "one", "b"}},
           {R"({"key": })", {"key"}},
           {R"(["one", tru])", {"one"}},
           {R"(["one\q"])", {"one"}},
       }) {
    handed_over.clear();
    EXPECT_FALSE(parse(text, hand_over)) << text;
    EXPECT_THAT(handed_over, testing::UnorderedElementsAreArray(read)) << text;
  }

  // A successful parse hands over nothing, since the texts now belong to the returned value.
  handed_over.clear();
  const auto value = parse(R"({"a":["one"]} )", hand_over);
  EXPECT_THAT(handed_over, testing::IsEmpty());
  EXPECT_EQ(value, Value(Object{{"a", Array{"one"}}}));
}

enum class Size { small, large };
// The names stand in the order of the enumerators: a parcel without a size gets Size::small and is
// written as "small".
constexpr auto variant_names(Size) { return std::array{"small"sv, "large"sv}; }

// A sample record with a required, a nullable and two optional fields.
struct Parcel {
  std::uint32_t weight = 0;
  std::optional<std::string> label;
  Size size = Size::small;
  bool fragile = false;

  static Read<Parcel> deserialize(const Value& value) {
    // The order here is also the order of the array form. An object may leave out label, but an
    // array must hold an element for it: [1,null] is read and [1] is refused. Only the optional
    // fields at the end may be dropped from an array.
    return read_record(value, "Parcel", required("weight", &Parcel::weight),
                       nullable("label", &Parcel::label), optional("size", &Parcel::size),
                       optional("fragile", &Parcel::fragile));
  }
  // Writes the array form with the fields in the same order as deserialize, so the output can be
  // read again.
  [[nodiscard]] Value serialize() const { return Array{weight, label, size, fragile}; }
};

TEST(JsonRecords, ReadsBothFormsOrSaysWhyNot) {
  // Unknown members such as x are skipped, whatever they contain. 4294967295 is the largest weight
  // that fits, and one more is an invalid value. A missing field or element is located at the
  // closing bracket, a duplicate at its second value.
  for (const auto& [text, outcome] : Cases{
           {R"({"x":{"weight":[]},"weight":4294967295})", R"([4294967295,null,"small",false])"},
           {R"([1,"a",{"large":null},true])", R"([1,"a","large",true])"},
           {"[1,null]", R"([1,null,"small",false])"},
           {"{\n}", "missing field `weight` at line 2 column 1"},
           {R"({"weight":1,"weight":1})", "duplicate field `weight` at line 1 column 22"},
           {"[1]", "invalid length 1, expected struct Parcel with 4 elements at line 1 column 3"},
           {R"([1,null,"small",true,5])", "trailing characters at line 1 column 22"},
           {"true", "invalid type: boolean `true`, expected struct Parcel at line 1 column 1"},
           {"[2.0,null]", "invalid type: floating point `2.0`, expected u32 at line 1 column 2"},
           {"[-1,null]", "invalid value: integer `-1`, expected u32 at line 1 column 2"},
           {"[4294967296,null]",
            "invalid value: integer `4294967296`, expected u32 at line 1 column 2"},
           {"[1,[]]", "invalid type: sequence, expected a string at line 1 column 4"},
           {R"([1,null,"Large"])",
            "unknown variant `Large`, expected `small` or `large` at line 1 column 9"},
           {R"([1,null,"small","yes"])",
            R"(invalid type: string "yes", expected a boolean at line 1 column 17)"},
       }) {
    const auto parcel = parse_as<Parcel>(text);
    EXPECT_EQ(parcel ? write(*parcel).value() : error_of(parcel), outcome) << text;
  }
}

}  // namespace
}  // namespace qm::json

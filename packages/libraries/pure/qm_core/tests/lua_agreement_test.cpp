// The reader against a real Lua 5.1, on generated files in the layouts that the game has used.

#include <random>

#include "qm_core/lua_table.hpp"
#include "qm_core/text.hpp"
#include "test_support/sandbox.hpp"

namespace qm {
namespace {

// How a generated file is laid out. It changes only line ends, tabs and comments, never the
// values.
struct Layout {
  std::string_view line_end;
  bool indents;  ///< With tabs, and then it also numbers a list's items in comments.
};

// Writes random saved variables from a fixed seed. No random draw depends on the layout, so
// generators with different layouts produce the same values in different dress.
class Generator {
 public:
  explicit Generator(Layout layout) : layout_{layout} {}

  std::string file() {
    std::string text{layout_.line_end};
    for (int i = 0; i < 25; ++i) {
      text += fmt::format("DB{} = {}{}", i, value(0), layout_.line_end);
    }
    return text;
  }

 private:
  // The limit must not be zero, as it is the divisor.
  std::size_t below(std::size_t limit) { return random_() % limit; }

  std::string value(std::size_t depth) {
    // At depth 0 this is below(2) <= 1, so every global is a table. The chance then falls to 2 in
    // 4 at depth 1, 2 in 10 at depth 2 and 2 in 20 at depth 3, and no table is nested deeper than
    // level 6.
    if (below(depth * depth * 2 + 2) <= 1 && depth < 6) return table(depth + 1);
    switch (below(8)) {
      case 0: return std::array{"true", "false", "nil"}[below(3)];
      case 1:
      case 2: return string();
      default: return number();
    }
  }

  /// No more than 15 digits, which every conversion gives back unchanged.
  std::string number() {
    const auto* sign = below(4) == 0 ? "-" : "";
    switch (below(4)) {
      // Up to 8 digits before the point and 7 after it, 15 in all.
      case 0: return fmt::format("{}{}.{:07}", sign, below(100'000'000), below(10'000'000));
      case 1:
        return fmt::format("{}{}.{}e{:+03}", sign, below(10), below(999), 100 - int(below(200)));
      // The largest result is 2^48, or 281474976710656, which has 15 digits.
      default: return fmt::format("{}{}", sign, 1 + below(1ULL << below(49)));
    }
  }

  std::string string() {
    // Pieces that would end a string, table or comment if quoting were misread, next to escapes
    // that a following piece could run into: \000 and then 7 must stay two characters.
    static constexpr std::array pieces{
        "a",    "Quest", " - ",   "|cff0070dd|Hitem:19019::|h[x]|h|r",
        "é",    "龍",    "😀",    "\\\"",
        "'",    "\\\\",  "\\n",   "\\r",
        "\\\n", "\\000", "\\127", "--",
        "]]",   "}",     "7"};
    std::string text = "\"";
    for (auto count = below(6); count > 0; --count) text += pieces[below(pieces.size())];
    return text + '"';
  }

  std::string table(std::size_t depth) {
    const std::string indent(layout_.indents ? depth : 0, '\t');
    std::string text = fmt::format("{{{}", layout_.line_end);
    // About half of the tables get no list items, and the others at most 19, which is why number
    // keys can start at 20.
    for (std::size_t i = 1, count = below(2) * below(20); i <= count; ++i) {
      const auto comment = layout_.indents ? fmt::format(" -- [{}]", i) : "";
      text += fmt::format("{}{},{}{}", indent, value(depth), comment, layout_.line_end);
    }
    // As in the game's files, the other keys never name a place in the list.
    for (auto count = below(2) * below(30); count > 0; --count) {
      const auto key = below(4) > 0 ? string() : fmt::format("{}", 20 + below(50));
      text += fmt::format("{}[{}] = {},{}", indent, key, value(depth), layout_.line_end);
    }
    // The closing brace sits one tab further left than the items. The bool serves as the count of
    // tabs to drop, so without indents nothing is cut from the empty string.
    return text + indent.substr(layout_.indents) + "}";
  }

  Layout layout_;
  std::mt19937_64 random_{1};
};

/// Prints a line for every value in a file, with the keys that lead to it.
constexpr std::string_view lister = R"(
  local function show(value)
    if type(value) == "number" then return ("%.15g"):format(value) end
    if type(value) ~= "string" then return type(value) == "table" and "{}" or tostring(value) end
    return "'" .. value:gsub(".", function(byte) return ("%02x"):format(byte:byte()) end)
  end
  local function list(path, table)
    for key, value in pairs(table) do
      print(path .. show(key) .. "=" .. show(value))
      if type(value) == "table" then list(path .. show(key) .. "/", value) end
    end
  end
  local globals = {}
  setfenv(assert(loadfile(arg[1])), globals)()
  list("", globals)
)";

// Must print exactly what show in the Lua script prints, including the quote that is never closed.
// Hex keeps line breaks and slashes inside a string from disturbing the lines.
std::string show(const LuaKey& key) {
  if (const auto* text = std::get_if<std::string_view>(&key)) return "'" + hex_encode(*text);
  if (const auto* number = std::get_if<double>(&key)) return fmt::format("{:.15g}", *number);
  return fmt::format("{}", std::get<bool>(key));
}

void list(const std::string& path, const LuaValue& value, std::vector<std::string>& lines) {
  // A Lua table can't hold nil, so pairs in the script never reports one.
  if (value.is_nil()) return;
  lines.push_back(path + "=" + (value.as_table() ? "{}" : show(value.as_key().value())));
  if (!value.as_table()) return;
  for (const auto& [key, item] : value.as_table()->entries()) {
    list(path + "/" + show(key), item, lines);
  }
}

TEST(LuaReader, AgreesWithLua) {
  for (const Layout layout : {Layout{"\r\n", true}, Layout{"\r\n", false}, Layout{"\n", true}}) {
    const auto text = Generator{layout}.file();
    const test::Sandbox sandbox{{{"list.lua", std::string{lister}}, {"saved.lua", text}}};
    const auto printed = test::run_on_host({"lua5.1", sandbox / "list.lua", sandbox / "saved.lua"});
    // Without the trim, the last line break would add an empty line to the list.
    auto theirs = split(trim(printed), "\n");

    const auto globals = parse_saved_variables(text, "saved.lua");
    ASSERT_OK(globals);
    std::vector<std::string> ours;
    for (const auto& [name, value] : *globals) list(show(name), value, ours);

    // Lua's pairs promises no order, so only the sorted lines can be compared.
    std::ranges::sort(theirs);
    std::ranges::sort(ours);
    // Guards against a generator or script that yields next to nothing, where agreement would
    // prove little.
    ASSERT_GT(theirs.size(), 5'000U);
    ASSERT_EQ(ours.size(), theirs.size());
    for (std::size_t i = 0; i < ours.size(); ++i) ASSERT_EQ(ours[i], theirs[i]);
  }
}

}  // namespace
}  // namespace qm

#include "start.hpp"

#include <algorithm>

namespace qm::os {
namespace {

bool has_nul(std::string_view text) { return text.contains('\0'); }

}  // namespace

Io<> start_detached(const Command& command) {
  if (!command.program.is_absolute()) return fail(Error{"the program's path is not absolute"});
  // The system would stop reading there, and run something else than was asked for.
  if (has_nul(command.program.text()) || std::ranges::any_of(command.arguments, has_nul) ||
      (command.folder && has_nul(command.folder->text()))) {
    return fail(Error{"the command holds a NUL character"});
  }
  return start_checked(command);
}

std::string quote_argument(std::string_view argument) {
  if (!argument.empty() && argument.find_first_of(" \t\n\v\"") == std::string_view::npos) {
    return std::string{argument};
  }
  // Backslashes are literal, except for a run of them that ends at a quotation mark.
  std::string quoted = "\"";
  std::size_t backslashes = 0;
  for (const char c : argument) {
    if (c == '"') quoted.append(backslashes + 1, '\\');
    backslashes = c == '\\' ? backslashes + 1 : 0;
    quoted += c;
  }
  return quoted.append(backslashes, '\\') + '"';
}

}  // namespace qm::os

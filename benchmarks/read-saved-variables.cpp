// Usage: read-saved-variables FILE
//
// Reads the file, and prints the process's status, which holds its peak memory.

#include "qm_core/lua_table.hpp"
#include "qm_os/file.hpp"

int main(int count, char** words) {
  using namespace qm;
  if (count != 2) return 2;
  const auto text = os::read_file(os::Path{words[1]});
  if (!text || !parse_saved_variables(*text, words[1])) return 1;
  fmt::print("{}", os::read_file(os::Path{"/proc/self/status"}).value());
}

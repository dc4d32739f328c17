// The program that the process tests start. In its working folder it writes "arguments", one a
// line, and then runs for as long as the file "stay" is there.

#include <span>

#include "qm_os/file.hpp"

int main(int count, char** words) {
  using namespace qm;
  std::string lines;
  for (const char* word : std::span{words + 1, words + count}) lines += fmt::format("{}\n", word);
  if (!os::write_file_atomically(os::Path{"arguments"}, lines)) return 1;
  while (os::is_file(os::Path{"stay"})) Clock::system().sleep_for(std::chrono::milliseconds{5});
}

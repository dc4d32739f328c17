// The program that the process and installer tests start. In its working folder it writes "id" and
// "arguments", one a line, and then runs for as long as the file "stay" is there.

#include <span>

#include "qm_os/file.hpp"
#include "qm_os/process.hpp"
#include "qm_os/program.hpp"

int main() {
  using namespace qm;
  const auto words = os::command_line();
  std::string lines;
  for (const auto& word : std::span{words}.subspan(1)) lines += word + '\n';
  if (!os::write_file(os::Path{"id"}, std::to_string(os::current_process_id()))) return 1;
  if (!os::write_file_atomically(os::Path{"arguments"}, lines)) return 1;
  while (os::is_file(os::Path{"stay"})) Clock::system().sleep_for(std::chrono::milliseconds{5});
}

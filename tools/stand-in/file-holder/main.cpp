// Usage: file-holder FILE
//
// Stands in for an editor or a virus scanner: holds the file with no sharing until its input ends.

#include "qm_os/file.hpp"
#include "qm_os/program.hpp"

int main() {
  using namespace qm::os;
  const auto file = File::open(Path{command_line().at(1)}, OpenMode::lock);
  return file && write_standard_output("held\n") && read_standard_input() ? 0 : 1;
}

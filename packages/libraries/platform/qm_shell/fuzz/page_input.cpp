// Whatever a page sends or asks for, the answer is well formed and comes from the asset table.

#include <array>
#include <cstdlib>

#include "bridge.hpp"
#include "site.hpp"

extern "C" int LLVMFuzzerTestOneInput(const char* data, std::size_t size) {
  using namespace qm;
  const std::string_view text{data, size};

  if (const auto call = shell::read_call(text)) {
    const auto answer = json::parse(shell::write_answer(call->id, fail(std::string{text})));
    if (*answer.value().find("id") != call->id) std::abort();
  }

  static constexpr std::array assets{EmbeddedFile{"/index.html", "page"}};
  static const shell::Site site{"app://localhost", assets, "", ""};
  if (site.serve(site.address_of(text)).body != "page") std::abort();
  return 0;
}

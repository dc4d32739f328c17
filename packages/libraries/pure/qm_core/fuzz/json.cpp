// Any bytes give a value or an error, and a value survives being written and read again.

#include <cstdlib>

#include "qm_core/json.hpp"

extern "C" int LLVMFuzzerTestOneInput(const char* data, std::size_t size) {
  using namespace qm::json;
  const auto value = parse({data, size});
  if (!value) return 0;
  for (const auto layout : {Layout::compact, Layout::pretty}) {
    if (parse(write(*value, layout).value()).value() != *value) std::abort();
  }
  return 0;
}

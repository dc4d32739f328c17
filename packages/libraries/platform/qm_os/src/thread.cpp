#include "qm_os/thread.hpp"

#include <exception>

#include "qm_core/report.hpp"

namespace qm::os {

void Thread::run(void* body) {
  const std::unique_ptr<Body> owned{static_cast<Body*>(body)};
  try {
    (*owned)();
  } catch (const std::exception& error) {
    report("A thread failed: {}", error.what());
  } catch (...) {
    report("A thread failed");
  }
}

}  // namespace qm::os

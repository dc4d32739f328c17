#include "qm_os/thread.hpp"

#include <utility>

#include "qm_os/handle.hpp"
#include "qm_os/windows/win32.hpp"

namespace qm::os {

struct Thread::Native {
  Handle handle;
};

Io<Thread> Thread::start(Body body, std::optional<std::size_t> stack_size) {
  const auto entry = [](void* argument) -> DWORD {
    run(argument);
    return 0;
  };
  auto native = std::make_shared<Native>();
  auto argument = std::make_unique<Body>(std::move(body));
  QM_ASSIGN(native->handle,
            Handle::adopt(CreateThread(nullptr, stack_size.value_or(0), entry, argument.get(),
                                       STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr)));
  std::ignore = argument.release();
  return Thread{std::move(native)};
}

void Thread::join() && { WaitForSingleObject(native_->handle.get(), INFINITE); }

}  // namespace qm::os

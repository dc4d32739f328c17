#include "qm_os/thread.hpp"

#include <pthread.h>

#include <utility>

#include "qm_core/owned.hpp"

namespace qm::os {

struct Thread::Native {
  ~Native() {
    if (joinable) pthread_detach(*joinable);
  }

  std::optional<pthread_t> joinable;
};

Io<Thread> Thread::start(Body body, std::optional<std::size_t> stack_size) {
  pthread_attr_t storage;
  pthread_attr_init(&storage);
  const Owned<pthread_attr_t, pthread_attr_destroy> attributes{&storage};
  if (const int error = stack_size ? pthread_attr_setstacksize(attributes.get(), *stack_size) : 0) {
    return fail(Error::from_code(error));
  }

  const auto entry = [](void* argument) -> void* {
    run(argument);
    return nullptr;
  };
  auto native = std::make_shared<Native>();
  auto argument = std::make_unique<Body>(std::move(body));
  pthread_t thread{};
  if (const int error = pthread_create(&thread, attributes.get(), entry, argument.get())) {
    return fail(Error::from_code(error));
  }
  std::ignore = argument.release();
  native->joinable = thread;
  return Thread{std::move(native)};
}

void Thread::join() && { pthread_join(*std::exchange(native_->joinable, std::nullopt), nullptr); }

}  // namespace qm::os

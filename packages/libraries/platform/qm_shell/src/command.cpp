#include "qm_shell/command.hpp"

namespace qm::shell {

Responder::~Responder() { answer(std::unexpected("the command ended without an answer")); }

void Responder::answer(Result<json::Value> outcome) {
  if (const auto deliver = std::exchange(deliver_, nullptr)) deliver(std::move(outcome));
}

}  // namespace qm::shell

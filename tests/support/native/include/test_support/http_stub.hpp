#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "qm_core/locked.hpp"
#include "qm_os/socket.hpp"

namespace qm::test {

/// A plain HTTP server on loopback that answers with whatever bytes a test gives it.
class HttpStub {
 public:
  struct Request {
    std::string call;  ///< The method and the target: "GET /a".
    std::string head;
    std::string body;
    int connection = 0;  ///< Counted from 1.

    /// Empty if there is none. The name's letter case counts.
    [[nodiscard]] std::string header(std::string_view name) const;
  };
  /// Runs on the stub's one thread. An answer with "Connection: close" in it ends its connection.
  using Handler = std::function<std::string(const Request&)>;

  explicit HttpStub(Handler handler);

  [[nodiscard]] const std::string& origin() const { return origin_; }
  [[nodiscard]] std::vector<Request> requests() const { return *requests_.lock(); }

  /// A whole answer. Each of `headers` ends with "\r\n".
  [[nodiscard]] static std::string answer(int status, std::string_view body = "",
                                          std::string_view headers = "");

 private:
  struct Connection;
  void run(const std::stop_token& stop);
  /// False when the connection has ended.
  bool serve(Connection& connection);

  Handler handler_;
  os::Socket listener_;
  std::string origin_;
  Locked<std::vector<Request>> requests_;
  std::jthread thread_;
};

}  // namespace qm::test

#pragma once

#include <curl/curl.h>

#include <array>
#include <exception>

#include "qm_net/http.hpp"

namespace qm::net {

/// Collects the answer to one request as libcurl delivers it, and stops the transfer as soon as the
/// outcome is certain.
class Receiver {
 public:
  Receiver(CURL* easy, const Request& request, ErrorStatuses error_statuses);
  Receiver(const Receiver&) = delete;
  Receiver& operator=(const Receiver&) = delete;
  /// An answer that is not handed on, a refused one say, is wiped: it may hold a token.
  ~Receiver();

  /// Runs the transfer.
  [[nodiscard]] Result<Response, HttpError> receive() &&;

 private:
  /// libcurl's form of callback, for a method that says whether the transfer goes on.
  template <bool (Receiver::*take)(std::string_view)>
  static std::size_t deliver(char* bytes, std::size_t, std::size_t count, void* receiver);

  bool take_head_line(std::string_view line);
  bool end_head();
  bool take_body(std::string_view chunk);
  void grow_body(std::size_t more);
  bool refuse_length();

  CURL* easy_;
  const Request& request_;
  ErrorStatuses error_statuses_;

  Response response_;
  std::size_t head_size_ = 0;
  bool head_complete_ = false;
  std::optional<std::uint64_t> total_;

  std::optional<HttpError> refusal_;  ///< Why we stopped the transfer ourselves.
  std::exception_ptr exception_;      ///< Must not unwind through libcurl.
  std::array<char, CURL_ERROR_SIZE> description_{};
};

}  // namespace qm::net

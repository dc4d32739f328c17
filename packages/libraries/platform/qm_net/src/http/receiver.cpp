/*
 * Runs one libcurl transfer and gathers the answer's head and body into a Response. The
 * constructor points the handle's callbacks at this object, so it must stay in place until
 * receive() has run the transfer and reset the handle. Header lines end in end_head(), which
 * settles whether the body is wanted at all, and body chunks are held to the request's limit as
 * they arrive. A callback that stops the transfer leaves its reason in refusal_ or exception_, and
 * receive() looks there before it believes libcurl's own code.
 */
#include "http/receiver.hpp"

#include <algorithm>

#include "http/easy.hpp"
#include "qm_core/text.hpp"
#include "qm_crypto/secret.hpp"

namespace qm::net {
namespace {

constexpr std::size_t head_limit = 64 * 1024;

template <class T>
T info(CURL* easy, CURLINFO what) {
  T value{};
  curl_easy_getinfo(easy, what, &value);
  return value;
}

}  // namespace

// A return value other than count makes libcurl abort the transfer, so false and an exception end
// it in the same way.
template <bool (Receiver::*take)(std::string_view)>
std::size_t Receiver::deliver(char* bytes, std::size_t, std::size_t count, void* receiver) {
  auto& self = *static_cast<Receiver*>(receiver);
  try {
    if ((self.*take)({bytes, count})) return count;
  } catch (...) {
    self.exception_ = std::current_exception();
  }
  return CURL_WRITEFUNC_ERROR;
}

Receiver::Receiver(CURL* easy, const Request& request, ErrorStatuses error_statuses)
    : easy_{easy}, request_{request}, error_statuses_{error_statuses} {
  // Without this, a proxy's reply to CONNECT would pass through take_head_line() as if it were the
  // server's head.
  set_option(easy, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
  set_option(easy, CURLOPT_HEADERFUNCTION, deliver<&Receiver::take_head_line>);
  set_option(easy, CURLOPT_HEADERDATA, this);
  set_option(easy, CURLOPT_WRITEFUNCTION, deliver<&Receiver::take_body>);
  set_option(easy, CURLOPT_WRITEDATA, this);
  set_option(easy, CURLOPT_ERRORBUFFER, description_.data());
}

Receiver::~Receiver() { crypto::wipe(response_.body); }

Result<Response, HttpError> Receiver::receive() && {
  const CURLcode code = curl_easy_perform(easy_);
  curl_easy_reset(easy_);  // It keeps its connections, and forgets its pointers to us.

  if (exception_) std::rethrow_exception(exception_);
  if (refusal_) return fail(*std::move(refusal_));
  // With no body limit, end_head() stops the transfer on purpose. The write error that libcurl
  // then reports is a success once the head is complete.
  if (head_complete_ && (code == CURLE_OK || !request_.body_limit)) return std::move(response_);
  if (code == CURLE_OK) return fail(HttpError{HttpError::Kind::transport, "the answer broke off"});
  return fail(HttpError{head_complete_ ? HttpError::Kind::body : HttpError::Kind::transport,
                        description_[0] ? description_.data() : curl_easy_strerror(code)});
}

bool Receiver::take_head_line(std::string_view line) {
  // The count runs on through interim heads and trailers, so many small ones cannot get round the
  // limit.
  head_size_ += line.size();
  if (head_size_ > head_limit) {
    refusal_ = {HttpError::Kind::transport, "the answer's headers are too long"};
    return false;
  }
  if (head_complete_) return true;  // A trailer.
  if (line == "\r\n" || line == "\n") return end_head();

  // A status line may hold a colon in its reason phrase, so the prefix keeps it out of the
  // headers.
  if (const auto colon = line.find(':'); colon != line.npos && !line.starts_with("HTTP/")) {
    response_.headers.push_back(
        {std::string{line.substr(0, colon)}, std::string{trim(line.substr(colon + 1))}});
  }
  return true;
}

bool Receiver::end_head() {
  const auto status = static_cast<std::uint16_t>(info<long>(easy_, CURLINFO_RESPONSE_CODE));
  if (status < 200) {  // The real answer is still to come.
    response_.headers.clear();
    return true;
  }
  head_complete_ = true;
  response_.status = status;
  if (status >= 400 && status <= 599 && error_statuses_ == ErrorStatuses::are_errors) {
    refusal_ = {HttpError::Kind::status, fmt::format("HTTP status {}", status), status};
    return false;
  }
  // No limit means that the body is not wanted; refusal_ stays empty, which receive() takes for
  // success.
  if (!request_.body_limit) return false;

  if (const auto length = info<curl_off_t>(easy_, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T);
      length >= 0) {
    total_ = length;
    if (*total_ > *request_.body_limit) return refuse_length();
    response_.body.reserve(*total_);
  }
  return true;
}

bool Receiver::take_body(std::string_view chunk) {
  // The body never exceeds the limit, so the subtraction cannot wrap. With a limit of 5 and 3
  // bytes held, a chunk of 3 is more than the 2 left and is refused.
  if (chunk.size() > request_.body_limit.value_or(0) - response_.body.size()) {
    return refuse_length();
  }
  grow_body(chunk.size());
  response_.body += chunk;
  if (request_.progress && response_.is_success()) request_.progress(chunk.size(), total_);
  return true;
}

// An answer of unknown length grows as it comes. The buffers that it outgrows are wiped, since
// the answer may be a token's.
void Receiver::grow_body(std::size_t more) {
  auto& body = response_.body;
  if (body.capacity() - body.size() >= more) return;
  std::string larger;
  // Doubling keeps the copying down over many small chunks; the other operand serves a chunk that
  // doubling would not hold.
  larger.reserve(std::max(2 * body.capacity(), body.size() + more));
  larger += body;
  crypto::wipe(body);
  body.swap(larger);
}

bool Receiver::refuse_length() {
  refusal_ = {HttpError::Kind::body,
              fmt::format("the answer is longer than {} bytes", request_.body_limit.value_or(0))};
  return false;
}

}  // namespace qm::net

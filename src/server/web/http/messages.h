#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace piecemeal::server {

enum class HttpStatus : std::uint16_t {
  Ok = 200,
  BadRequest = 400,
  Forbidden = 403,
  NotFound = 404,
  MethodNotAllowed = 405,
  TooLarge = 413,
  TooManyRequests = 429,
  InternalError = 500,
  Unavailable = 503,
};

/// Values by name, from the query and from a form or multipart body alike.
using HttpFields = std::map<std::string, std::string, std::less<>>;

struct WebRequest {
  std::string path;
  std::string origin;  ///< Whom rate limits count the request against; see `OriginOf`.
  std::string host;    ///< The Host header, which the sender chooses freely.
  HttpFields fields;
  bool posted = false;  ///< Sent as POST rather than GET.
};

struct WebResponse {
  /// An answer that names what went wrong. It has no "success" key, because the app takes that
  /// word anywhere in the reply to a save as an acknowledgement.
  static WebResponse Error(HttpStatus _status, std::string_view _code) {
    return {.status = _status, .body = R"({"message":")" + std::string(_code) + "\"}"};
  }

  HttpStatus status = HttpStatus::Ok;
  std::string body = {};
  std::string contentType = "application/json";
  std::filesystem::path file = {};  ///< When set, sent in place of the body.
};

/// Each kind of work has threads of its own, so that a queue of log-ins or a slow mail server does
/// not hold up anybody's save.
enum class Lane : std::uint8_t { Quick, Heavy, Mail };

/// What may become of a request, decided from its headers before any of its body is read.
struct Intake {
  Lane lane = Lane::Quick;
  std::size_t maxBodyBytes = 0;
  std::optional<WebResponse> refusal = {};
};

/// The application behind an `HttpServer`.
class HttpHandler {
 public:
  virtual ~HttpHandler() = default;

  /// Runs on the serving thread, so it must not wait for anything.
  virtual Intake Admit(const WebRequest& _request) = 0;

  /// Runs on a thread of the request's lane, beside others. Does not throw.
  virtual WebResponse Handle(const WebRequest& _request) = 0;
};

}  // namespace piecemeal::server

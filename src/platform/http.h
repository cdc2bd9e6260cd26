#pragma once

#include <QString>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "base/task.h"

namespace piecemeal {

struct HttpField {
  QString name;
  std::string value;
  /// In a multipart request, a field with a file name is sent as a file of this type.
  QString fileName = {};
  QString contentType = {};
};

struct HttpRequest {
  enum class Method { Get, Form, Multipart };

  /// An http or https address, with its query already escaped. Any other scheme fails.
  QString url;
  Method method = Method::Get;
  std::vector<HttpField> fields;
  /// When set, the body of a 2xx reply replaces the file at this full path, atomically, and is not
  /// kept in the response. Any other outcome leaves the file as it was.
  QString downloadPath;
  /// A longer body fails the request.
  std::size_t maxBytes = std::size_t{64} << 20;
  /// Real seconds after which the request fails: with no byte moving either way, and in all.
  double silenceTimeout = 30;
  double totalTimeout = 600;
};

struct HttpResponse {
  /// Why no whole reply arrived; empty when one did, whatever its status. Never holds the address.
  QString networkError;
  int status = 0;
  std::string body;

  bool IsNetworkError() const { return !networkError.isEmpty(); }
  bool IsHttpError() const { return !IsNetworkError() && (status < 200 || status > 299); }
  bool Succeeded() const { return !IsNetworkError() && !IsHttpError(); }
};

/// A request on its way. Destroying it abandons the request.
class HttpCall {
 public:
  virtual ~HttpCall() = default;

  virtual bool Done() const = 0;
  /// From 0 to 1.
  virtual float UploadProgress() const = 0;
  /// Meaningful once `Done`.
  virtual const HttpResponse& Response() const = 0;
};

/// Checks certificates in the ordinary way, and keeps no cookies and no cache.
class Http {
 public:
  virtual ~Http() = default;

  virtual std::unique_ptr<HttpCall> Send(const HttpRequest& _request) = 0;

  /// Sends the request and waits for its outcome.
  TaskOf<HttpResponse> Fetch(HttpRequest _request);
};

/// Escapes a text for use as a value in a query or a form.
QString UrlEscape(const QString& _text);

}  // namespace piecemeal

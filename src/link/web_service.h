#pragma once

#include <QString>
#include <concepts>
#include <functional>
#include <string>
#include <vector>

#include "base/json_writer.h"
#include "base/task.h"
#include "link/reply.h"
#include "platform/http.h"

namespace piecemeal {

class Identity;

/// One named value of a query or a form. It is escaped on its way out.
struct Param : HttpField {
  Param(const char* _name, const Utf8Argument& _value)
      : HttpField{_name, std::string(_value.View())} {}
  /// A boolean is written as 1 or 0.
  Param(const char* _name, std::integral auto _value) : HttpField{_name, std::to_string(_value)} {}
  /// A file of a multipart request.
  Param(const char* _name, std::string _bytes, QString _fileName, QString _contentType)
      : HttpField{_name, std::move(_bytes), std::move(_fileName), std::move(_contentType)} {}
};

using Params = std::vector<Param>;

/// Requests to the web service. Endpoints go by their bare names, and are sent the identifiers
/// before the caller's own parameters:
///
///   const Reply reply = co_await web.Get("remove_friend", {{"target_user_id", id}});
///
/// A request belongs to the task that waits for it. Nothing is queued or retried.
class WebService {
 public:
  /// Told the share of an upload that has left, once a frame.
  using Progress = std::function<void(float)>;

  /// `_baseUrl` ends with a slash.
  WebService(QString _baseUrl, Http& _http, Identity& _identity, Scheduler& _scheduler);

  TaskOf<Reply> Get(const QString& _endpoint, const Params& _params = {});
  /// The address that `Get` asks.
  QString QueryUrl(const QString& _endpoint, const Params& _params) const;
  TaskOf<Reply> PostForm(const QString& _endpoint, const Params& _params = {});
  /// Where a multipart request carries the identifiers: before the caller's parts, where a guest's
  /// empty account id gets no part, or after them, both always.
  enum class Identifiers { FIRST, LAST };
  TaskOf<Reply> PostMultipart(const QString& _endpoint, const Params& _params,
                              Progress _progress = {},
                              Identifiers _identifiers = Identifiers::FIRST);
  /// Gets a path under the base URL, such as "ranks.json", without the identifiers.
  TaskOf<Reply> GetAnonymously(const QString& _path, const Params& _params = {});

  /// Sends a request whose reply nobody reads, and sees it through: `web.Report(web.Get("x"))`.
  void Report(TaskOf<Reply> _request);
  /// Leaves a line in the server's log of client troubles.
  void LogToServer(const QString& _message);

  const QString baseUrl;

 private:
  QString EndpointUrl(const QString& _endpoint) const;
  HttpRequest Post(HttpRequest::Method _method, const QString& _endpoint, const Params& _params,
                   Identifiers _identifiers = Identifiers::FIRST);
  /// `_heading` comes before the reply's body in the log.
  TaskOf<Reply> RequestFromWeb(HttpRequest _request, std::string_view _heading,
                               Progress _progress = {});

  Http& http;
  Identity& identity;
  TaskScope reports;
};

}  // namespace piecemeal

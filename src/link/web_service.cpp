/*
 * Sends requests to the web service and returns each outcome as a `Reply`. `Get()` and the two
 * posts address a script and add the client and account ids; `GetAnonymously()` fetches a path
 * without them. All of them end in `RequestFromWeb()`, which waits frame by frame and returns a
 * network error as a reply too, so callers must examine what they get. `Report()` is for requests
 * whose outcome nobody awaits.
 */
#include "link/web_service.h"

#include "base/log.h"
#include "link/identity.h"

namespace piecemeal {

namespace {

/// Each pair begins with "&".
QString QueryPairs(const Params& _params) {
  QString pairs;
  for (const Param& param : _params) {
    pairs += '&' + param.name + '=' + UrlEscape(QString::fromStdString(param.value));
  }
  return pairs;
}

// Takes the request by value, so that it lives in this coroutine for as long as it is awaited.
Task IgnoreReply(TaskOf<Reply> _request) { co_await _request; }

/// Every reply is logged after "JSON: ", except those of the joins, the saved-state download, the
/// uploads and the workshop entries, which have a longer heading.
std::string_view ReplyHeading(const QString& _endpoint) {
  static const QStringList READ_RESULT = {
      "enter_workshop",       "join_by_code",          "join_by_invitation",
      "join_by_workshop",     "join_open_puzzle",      "join_workshop_by_code",
      "load_state",           "lookup_code",           "start_workshop",
      "upload_custom_puzzle", "upload_workshop_image",
  };
  // Both headings are literals, so the view stays valid while the request coroutine waits.
  return READ_RESULT.contains(_endpoint) ? "Read result from server. JSON: " : "JSON: ";
}

}  // namespace

WebService::WebService(QString _baseUrl, Http& _http, Identity& _identity, Scheduler& _scheduler)
    : baseUrl(std::move(_baseUrl)), http(_http), identity(_identity), reports(_scheduler) {}

TaskOf<Reply> WebService::Get(const QString& _endpoint, const Params& _params) {
  return RequestFromWeb({.url = QueryUrl(_endpoint, _params)}, ReplyHeading(_endpoint));
}

QString WebService::QueryUrl(const QString& _endpoint, const Params& _params) const {
  // The identifiers have no leading "&" and each pair brings its own, so the parts join without
  // further separators, even when there are no parameters.
  return EndpointUrl(_endpoint) + '?' + identity.GetIdentifiers() + QueryPairs(_params);
}

TaskOf<Reply> WebService::PostForm(const QString& _endpoint, const Params& _params) {
  return RequestFromWeb(Post(HttpRequest::Method::Form, _endpoint, _params),
                        ReplyHeading(_endpoint));
}

TaskOf<Reply> WebService::PostMultipart(const QString& _endpoint, const Params& _params,
                                        Progress _progress, Identifiers _identifiers) {
  return RequestFromWeb(Post(HttpRequest::Method::Multipart, _endpoint, _params, _identifiers),
                        ReplyHeading(_endpoint), std::move(_progress));
}

TaskOf<Reply> WebService::GetAnonymously(const QString& _path, const Params& _params) {
  // Dropping the first "&" turns "&a=1&b=2" into "?a=1&b=2".
  const QString query = _params.empty() ? QString() : '?' + QueryPairs(_params).mid(1);
  return RequestFromWeb({.url = baseUrl + _path + query}, ReplyHeading(_path));
}

// Runs in the service's own scope, so the request does not depend on how long its caller lives.
void WebService::Report(TaskOf<Reply> _request) { reports.Start(IgnoreReply(std::move(_request))); }

void WebService::LogToServer(const QString& _message) {
  // The message may quote the handshake, which holds the client id.
  const std::string message = Log::MaskCredentials(_message.toStdString());
  Log::Info("LogToServer() sending message '{}'", message);
  Report(PostForm("client_log", {{"message", message}}));
}

QString WebService::EndpointUrl(const QString& _endpoint) const {
  return baseUrl + "script/" + _endpoint + ".php";
}

HttpRequest WebService::Post(HttpRequest::Method _method, const QString& _endpoint,
                             const Params& _params, Identifiers _identifiers) {
  HttpRequest request{.url = EndpointUrl(_endpoint), .method = _method};
  std::vector<HttpField> identifiers = {Param("unique_id", identity.GetClientID()),
                                        Param("account_id", identity.GetAccountID())};
  // Returns before the check below, so in this order an empty account id is sent as well.
  if (_identifiers == Identifiers::LAST) {
    request.fields.assign(_params.begin(), _params.end());
    request.fields.insert(request.fields.end(), identifiers.begin(), identifiers.end());
    return request;
  }
  // Removing the last element relies on the account id being listed second above.
  if (_method == HttpRequest::Method::Multipart && identifiers.back().value.empty()) {
    identifiers.pop_back();
  }
  request.fields = identifiers;
  request.fields.insert(request.fields.end(), _params.begin(), _params.end());
  return request;
}

TaskOf<Reply> WebService::RequestFromWeb(HttpRequest _request, std::string_view _heading,
                                         Progress _progress) {
  // Owned by the coroutine, so the call is destroyed with it if the task is stopped.
  const std::unique_ptr<HttpCall> call = http.Send(_request);
  // Waits at least one frame and reports progress at least once. The end is learned from the
  // reply, not from a last progress call.
  do {
    if (_progress) _progress(call->UploadProgress());
    co_await NextFrame();
  } while (!call->Done());

  Reply reply(call->Response());
  if (reply.http.IsNetworkError()) {
    // Logs the address up to the question mark, because the query may hold the client and account
    // ids.
    Log::Warning("No reply from {}: {}", _request.url.section('?', 0, 0), reply.http.networkError);
  } else {
    Log::Verbose("{}{}", _heading, reply.http.body);
  }
  co_return reply;
}

}  // namespace piecemeal

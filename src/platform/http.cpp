/*
 * Waits for a sent request as a task, polling the call until it is done, and percent-encodes text.
 */
#include "platform/http.h"

#include <QUrl>

namespace piecemeal {

TaskOf<HttpResponse> Http::Fetch(HttpRequest _request) {
  const std::unique_ptr<HttpCall> call = Send(_request);
  co_await Until([&call] { return call->Done(); });
  co_return call->Response();
}

QString UrlEscape(const QString& _text) {
  return QString::fromLatin1(QUrl::toPercentEncoding(_text));
}

}  // namespace piecemeal

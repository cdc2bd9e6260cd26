/*
 * Sends GET, form and multipart requests through Qt and gathers each reply in a Call that its
 * holder polls with Done. The reply's signals and a deadline timer drive the Call: Receive
 * collects bytes, Finish judges the result and Fail records an error. A started request ends in
 * Release, which clears `reply`, and that null pointer is what Done reports. Calls share the
 * owner's network manager and its count of calls in flight.
 */
#include "platform/desktop/desktop_http.h"

#include <QNetworkReply>
#include <QTimer>

#include "base/atomic_file.h"
#include "base/secure_random.h"

namespace piecemeal {
namespace {

int Milliseconds(double _seconds) { return static_cast<int>(_seconds * 1000); }

// Escaping keeps the separators unambiguous: the value "a&b c" goes out as a%26b%20c.
QByteArray FormBody(const std::vector<HttpField>& _fields) {
  QByteArrayList pairs;
  for (const HttpField& field : _fields) {
    pairs << QUrl::toPercentEncoding(field.name) + '=' +
                 QByteArray::fromStdString(field.value).toPercentEncoding();
  }
  return pairs.join('&');
}

// Each part is a boundary line, its headers, an empty line and the bytes. The line break after the
// bytes belongs to the next boundary, and the closing boundary ends in two more dashes.
QByteArray MultipartBody(const std::vector<HttpField>& _fields, const QByteArray& _boundary) {
  QByteArray body;
  for (const HttpField& field : _fields) {
    body += "--" + _boundary + "\r\nContent-Disposition: form-data; name=\"" +
            QUrl::toPercentEncoding(field.name) + '"';
    if (!field.fileName.isEmpty()) {
      body += "; filename=\"" + QUrl::toPercentEncoding(field.fileName) + '"';
    }
    if (!field.contentType.isEmpty()) body += "\r\nContent-Type: " + field.contentType.toLatin1();
    body += "\r\n\r\n" + QByteArray::fromStdString(field.value) + "\r\n";
  }
  return body + "--" + _boundary + "--\r\n";
}

QNetworkReply* Begin(QNetworkAccessManager& _manager, const QUrl& _url,
                     const HttpRequest& _request) {
  QNetworkRequest request(_url);
  request.setTransferTimeout(Milliseconds(_request.silenceTimeout));
  request.setHeader(QNetworkRequest::UserAgentHeader, "Piecemeal");
  // Cookies are neither sent nor stored, so the shared manager carries none from one call to the
  // next.
  request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
  request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
  if (_request.method == HttpRequest::Method::Get) return _manager.get(request);

  if (_request.method == HttpRequest::Method::Form) {
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
    return _manager.post(request, FormBody(_request.fields));
  }
  const auto boundary = QByteArray::fromStdString(SecureRandomText("0123456789abcdef", 32));
  request.setRawHeader("Content-Type", "multipart/form-data; boundary=" + boundary);
  return _manager.post(request, MultipartBody(_request.fields, boundary));
}

/// Qt counts an error status as an error too, though the reply did arrive.
bool IsStatusError(QNetworkReply::NetworkError _error) {
  // A 404 gives ContentNotFoundError and counts; a refused connection has a lower code and
  // doesn't. ProtocolInvalidOperationError, which Qt uses for status 400, lies between the two
  // exceptions and counts as well.
  return _error >= QNetworkReply::ContentAccessDenied && _error != QNetworkReply::ProtocolFailure &&
         _error != QNetworkReply::ProtocolUnknownError;
}

}  // namespace

class DesktopHttp::Call : public HttpCall {
 public:
  Call(DesktopHttp& _owner, const HttpRequest& _request)
      : owner(_owner), downloadPath(_request.downloadPath), maxBytes(_request.maxBytes) {
    const QUrl url(_request.url);
    if (!url.isValid() || (url.scheme() != "http" && url.scheme() != "https")) {
      // `reply` stays null, so the call is done at once and is never counted as in flight.
      response.networkError = "Not an http or https address";
      return;
    }
    ++owner.callsInFlight;
    reply = Begin(owner.manager, url, _request);
    // With `deadline` as their context, these connections end when the Call is destroyed.
    QObject::connect(reply, &QNetworkReply::readyRead, &deadline, [this] { Receive(); });
    QObject::connect(reply, &QNetworkReply::finished, &deadline, [this] { Finish(); });
    QObject::connect(reply, &QNetworkReply::uploadProgress, &deadline,
                     [this](qint64 _sent, qint64 _total) {
                       if (_total > 0) progress = static_cast<float>(_sent) / _total;
                     });
    deadline.callOnTimeout([this] { Fail("The request took too long"); });
    deadline.start(Milliseconds(_request.totalTimeout));
  }

  ~Call() override { Release(); }

  bool Done() const override { return reply == nullptr; }
  float UploadProgress() const override { return progress; }
  const HttpResponse& Response() const override { return response; }

 private:
  void Receive() {
    response.body += reply->readAll().toStdString();
    // Exactly `maxBytes` still passes. Fail clears `reply`, which is why Finish checks Done after
    // calling this.
    if (response.body.size() > maxBytes) Fail("The reply is too large");
  }

  void Finish() {
    if (reply->isOpen()) Receive();
    if (Done()) return;
    response.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QNetworkReply::NetworkError error = reply->error();
    // Nothing here aborts a reply that is still connected, so a cancelled one means that Qt's
    // transfer timeout ran out.
    if (error == QNetworkReply::OperationCanceledError) return Fail("The request timed out");
    if (error != QNetworkReply::NoError && !(response.status != 0 && IsStatusError(error))) {
      return Fail(reply->errorString().remove(reply->url().toString()));
    }
    if (!downloadPath.isEmpty() && response.Succeeded()) {
      // The body moves into the file, so a finished download has an empty `response.body`.
      const auto failure =
          WriteFileAtomically(downloadPath.toStdString(), std::exchange(response.body, {}));
      if (failure) return Fail(QString::fromStdString(failure.message()));
    }
    Release();
  }

  void Fail(const QString& _error) {
    // Replaces the whole response, so a status or partial body received earlier is dropped.
    response = {.networkError = _error.isEmpty() ? "The request failed" : _error};
    Release();
  }

  void Release() {
    // A second call does nothing, so the count falls once for each request.
    if (Done()) return;
    --owner.callsInFlight;
    deadline.stop();
    // Later signals would otherwise reach a Call whose `reply` is null, or one that is gone.
    reply->disconnect(&deadline);
    // This may run inside one of the reply's own signals, where it must be left in one piece.
    QMetaObject::invokeMethod(
        &owner.manager, [ended = reply] { delete ended; }, Qt::QueuedConnection);
    reply = nullptr;
  }

  DesktopHttp& owner;
  QString downloadPath;
  std::size_t maxBytes;
  QNetworkReply* reply = nullptr;
  QTimer deadline;
  HttpResponse response;
  float progress = 0;
};

std::unique_ptr<HttpCall> DesktopHttp::Send(const HttpRequest& _request) {
  return std::make_unique<Call>(*this, _request);
}

}  // namespace piecemeal

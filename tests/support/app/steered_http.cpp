/*
 * Records each request and lets a Call settle, on creation, where its response comes from: a
 * failure, a prepared answer or the real server. Holding is looked up anew at each Done, so a test
 * can release a reply at any moment. Requests, answers and holds meet through the name that NameOf
 * makes.
 */
#include "support/app/steered_http.h"

#include <QUrlQuery>

namespace piecemeal {

namespace {

// The path /script/log_in.php gives log_in, and /ranks.json gives ranks.json. The query plays no
// part.
QString NameOf(const HttpRequest& _request) {
  const QString path = QUrl(_request.url).path().mid(1);
  return path.startsWith("script/") ? path.section('/', 1).section('.', 0, 0) : path;
}

HttpResponse NoAnswer() { return {.networkError = "Network unreachable"}; }

}  // namespace

class SteeredHttp::Call : public HttpCall {
 public:
  Call(SteeredHttp& _owner, const HttpRequest& _request) : owner(_owner), name(NameOf(_request)) {
    // Being offline or outside the allowed address comes first, so it beats a prepared answer too.
    if (owner.offline || !_request.url.startsWith(owner.confinedTo)) {
      answer = NoAnswer();
    } else if (owner.answers.contains(name)) {
      // This is a copy, so a later Answer or Forward changes only requests still to come.
      answer = owner.answers[name];
    } else {
      real = owner.real.Send(_request);
    }
  }

  // Prepared answers and failures can be held as well. The call reads its owner here, so the
  // SteeredHttp must outlive it.
  bool Done() const override { return !owner.held.contains(name) && (!real || real->Done()); }
  float UploadProgress() const override { return real ? real->UploadProgress() : 1; }
  const HttpResponse& Response() const override { return real ? real->Response() : answer; }

 private:
  SteeredHttp& owner;
  QString name;
  HttpResponse answer;
  std::unique_ptr<HttpCall> real;
};

std::unique_ptr<HttpCall> SteeredHttp::Send(const HttpRequest& _request) {
  requests.push_back(_request);
  return std::make_unique<Call>(*this, _request);
}

void SteeredHttp::Answer(const QString& _name, std::string _body, int _status) {
  answers[_name] = {.status = _status, .body = std::move(_body)};
}

void SteeredHttp::Fail(const QString& _name) { answers[_name] = NoAnswer(); }

std::vector<HttpRequest> SteeredHttp::Requests(const QString& _name) const {
  std::vector<HttpRequest> named;
  for (const HttpRequest& request : requests) {
    if (NameOf(request) == _name) named.push_back(request);
  }
  return named;
}

QString SteeredHttp::LastValue(const QString& _name, const QString& _key) const {
  const std::vector<HttpRequest> named = Requests(_name);
  if (named.empty()) return "(no such request)";
  for (const HttpField& field : named.back().fields) {
    if (field.name == _key) return QString::fromStdString(field.value);
  }
  // Form fields were tried first. A key found in neither place gives an empty string, unlike the
  // marker text for a missing request.
  return QUrlQuery(QUrl(named.back().url)).queryItemValue(_key, QUrl::FullyDecoded);
}

}  // namespace piecemeal

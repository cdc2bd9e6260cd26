#pragma once

#include <QStringList>
#include <map>
#include <set>
#include <vector>

#include "platform/desktop/desktop_http.h"

namespace piecemeal {

/// Real HTTP that a test can watch, hold up or answer itself. Requests go by the name of their
/// endpoint ("log_in"), or else by their path without the first slash ("ranks.json").
class SteeredHttp : public Http {
 public:
  std::unique_ptr<HttpCall> Send(const HttpRequest& _request) override;

  /// Until `Forward`, such requests get this answer and do not reach the server.
  void Answer(const QString& _name, std::string _body, int _status = 200);
  /// The same with no answer at all.
  void Fail(const QString& _name);
  void Forward(const QString& _name) { answers.erase(_name); }

  /// The server acts on such requests, but its replies arrive only after `Release`.
  void Hold(const QString& _name) { held.insert(_name); }
  void Release(const QString& _name) { held.erase(_name); }

  /// Those of that name so far, oldest first.
  std::vector<HttpRequest> Requests(const QString& _name) const;
  int Count(const QString& _name) const { return static_cast<int>(Requests(_name).size()); }
  /// A value in the query or the form of the newest request of that name.
  QString LastValue(const QString& _name, const QString& _key) const;

  bool Busy() const { return real.CallsInFlight() > 0; }

  /// Every request fails, as with no network.
  bool offline = false;
  /// So does every request whose address does not begin with this.
  QString confinedTo;

 private:
  class Call;

  DesktopHttp real;
  std::vector<HttpRequest> requests;
  std::map<QString, HttpResponse> answers;
  std::set<QString> held;
};

}  // namespace piecemeal

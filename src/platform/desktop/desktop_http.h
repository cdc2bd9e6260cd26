#pragma once

#include <QNetworkAccessManager>

#include "platform/http.h"

namespace piecemeal {

/// Needs Qt's event loop to run between frames. Must outlive its calls.
class DesktopHttp : public Http {
 public:
  std::unique_ptr<HttpCall> Send(const HttpRequest& _request) override;

  int CallsInFlight() const { return callsInFlight; }

 private:
  class Call;

  QNetworkAccessManager manager;
  int callsInFlight = 0;
};

}  // namespace piecemeal

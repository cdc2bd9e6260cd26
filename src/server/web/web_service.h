#pragma once

#include <string_view>
#include <vector>

#include "platform/clock.h"
#include "server/web/http/messages.h"
#include "server/web/rate_limiter.h"
#include "server/web/web_settings.h"

namespace piecemeal::server {

class Gallery;
class GameControl;
class Mailer;
class Store;

/// Everything that the app asks over HTTP: the endpoints, the leaderboards and the pictures. It
/// knows nothing of sockets.
class WebService final : public HttpHandler {
 public:
  WebService(WebSettings _settings, const Clock& _clock, Store& _store, Gallery& _gallery,
             Mailer& _mailer, GameControl& _game);

  /// The path of every endpoint.
  static std::vector<std::string_view> EndpointPaths();

  Intake Admit(const WebRequest& _request) override;
  WebResponse Handle(const WebRequest& _request) override;

 private:
  WebSettings settings;
  const Clock& clock;
  Store& store;
  Gallery& gallery;
  Mailer& mailer;
  GameControl& game;
  RateLimiter limiter;
};

}  // namespace piecemeal::server

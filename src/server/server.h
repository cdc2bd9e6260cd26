#pragma once

#include <stop_token>
#include <thread>

#include "server/game/game_server.h"
#include "server/serving_lock.h"
#include "server/settings.h"
#include "server/store/gallery.h"
#include "server/store/store.h"
#include "server/store_directory.h"
#include "server/voice/voice_relay.h"
#include "server/web/http/http_server.h"
#include "server/web/web_service.h"

namespace piecemeal::server {

/// The whole server. It serves on threads of its own from construction to destruction.
class Server {
 public:
  /// Throws when the data folder or a port cannot be had.
  Server(const ServerSettings& _settings, const Clock& _clock);

  int HttpPort() const { return http.Port(); }
  int GamePort() const { return game.Port(); }
  int VoicePort() const { return voice.Port(); }

  GameControl& Game() { return game; }

 private:
  void KeepHouse(const std::stop_token& _stop);

  // Each uses those above it, and so has to stop before they do.
  Store store;
  ServingLock lock;
  Gallery gallery;
  Mailer mailer;
  StoreDirectory directory;
  GameServer game;
  VoiceRelay voice;
  WebService web;
  HttpServer http;
  std::jthread housekeeper;
};

}  // namespace piecemeal::server

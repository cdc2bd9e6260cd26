/*
 * Joins the game server, the voice relay and the web service over one store, and keeps a thread
 * that looks after them. Twice a second that thread drops overdue HTTP connections and passes
 * queued announcements from the store to the game server.
 */
#include "server/server.h"

#include <condition_variable>

#include "base/log.h"

namespace piecemeal::server {
namespace {

/// Apps can tell several groups of servers apart, and this is the only one.
constexpr int SEGMENT_ID = 1;
constexpr std::chrono::milliseconds HOUSEKEEPING_PERIOD(500);

// Reads first, so that an empty queue, looked at twice a second, costs no write transaction.
std::vector<std::string> TakeAnnouncements(Store& _store) {
  if (!_store.Read([](Tables& _db) { return _db.notices.HasAnnouncements(); })) return {};
  return _store.Write([](Tables& _db) { return _db.notices.TakeAnnouncements(); });
}

}  // namespace

// Members are built in the order in which the class declares them, whatever the order here. `game`
// must come before `voice` and `web`, which ask it for its presence and its port, and `web` before
// `http`.
Server::Server(const ServerSettings& _settings, const Clock& _clock)
    : store(_settings.dataFolder),
      lock(_settings.dataFolder),
      gallery(_settings.dataFolder),
      mailer(_settings.mail, _settings.dataFolder),
      directory(store),
      game({.address = _settings.listenAddress,
            .port = _settings.gamePort,
            .threads = _settings.gameThreads,
            .turn = std::chrono::microseconds(_settings.gameTurnMicroseconds),
            .rateLimits = _settings.rateLimits},
           directory),
      voice({.address = _settings.listenAddress,
             .port = _settings.voicePort,
             .segmentID = SEGMENT_ID,
             .rateLimits = _settings.rateLimits,
             .hellos = _settings.voiceHellos},
            VoiceKeys::LoadOrMake(_settings.dataFolder / "voice.key"), game.GetPresence(), _clock),
      web({.publicUrl = _settings.publicUrl,
           .tls = !_settings.tlsCertificate.empty(),
           .segmentID = SEGMENT_ID,
           .gamePort = game.Port(),
           .voiceSettings = std::bind_front(&VoiceRelay::SettingsFor, &voice),
           .newAccountsMayHost = _settings.newAccountsMayHost,
           .rateLimits = _settings.rateLimits,
           .trackedSenders = static_cast<std::size_t>(_settings.limits.trackedSenders),
           .contactUrl = _settings.contactUrl,
           .storage = _settings.storage},
          _clock, store, gallery, mailer, game),
      http({.address = _settings.listenAddress,
            .port = _settings.httpPort,
            .tlsCertificate = _settings.tlsCertificate,
            .tlsKey = _settings.tlsKey,
            .trustedProxy = _settings.trustedProxy,
            .rateLimits = _settings.rateLimits,
            .maxConnections = _settings.limits.connections,
            .maxConnectionsPerAddress = _settings.limits.connectionsPerAddress,
            .headerDeadline = std::chrono::seconds(_settings.limits.headerSeconds)},
           web) {
  // What an earlier run did not get to announce was about that run.
  TakeAnnouncements(store);
  // Started last, since `KeepHouse` uses the store, the game server and the HTTP server. The
  // destructor of a `jthread` requests the stop and joins.
  housekeeper = std::jthread([this](const std::stop_token& _stop) { KeepHouse(_stop); });
}

void Server::KeepHouse(const std::stop_token& _stop) {
  std::mutex mutex;
  // The mutex guards no data; the condition variable merely needs a lock to wait with.
  std::unique_lock sleeping(mutex);
  std::condition_variable_any alarm;
  // The wait yields false after each period, which leads to a round of work, and true as soon as a
  // stop is requested, without sitting out the half second.
  while (!alarm.wait_for(sleeping, _stop, HOUSEKEEPING_PERIOD,
                         [&] { return _stop.stop_requested(); })) {
    http.DropOverdueConnections();
    // An exception that left the thread would end the whole process. Caught here, it costs one
    // round and the next one tries again.
    try {
      for (std::string& message : TakeAnnouncements(store)) game.Announce(std::move(message));
    } catch (const std::exception& failure) {
      Log::Error("Cannot fetch the announcements: {}", failure.what());
    }
  }
}

}  // namespace piecemeal::server

#include "server/game/game_server.h"

#include <atomic>
#include <functional>
#include <thread>

#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>

#include "base/log.h"
#include "server/game/admission.h"
#include "server/game/connection.h"
#include "server/game/switchboard.h"

namespace piecemeal::server {
namespace {
namespace asio = boost::asio;
using asio::ip::tcp;
using Clock = std::chrono::steady_clock;

constexpr size_t MAX_LINKS = 20'000;
/// Also the most that one link gets handled before the others have their turn.
constexpr size_t READ_SIZE = 16'384;
constexpr std::chrono::milliseconds TEND_PERIOD{250};

}  // namespace

/// The game server's thread and everything that only this thread touches.
class GameServer::Loop final : public ConnectionOwner {
 public:
  using Request = std::function<void(GameControl&)>;

  Loop(GameServerOptions _options, GameDirectory& _directory, Presence& _presence)
      : options(std::move(_options)),
        switchboard(_directory, _presence),
        acceptor(context, tcp::endpoint(asio::ip::make_address(options.address),
                                        static_cast<uint16_t>(options.port))),
        port(acceptor.local_endpoint().port()) {
    Accept();
    TendLater();
    thread = std::jthread([this] { context.run(); });
  }

  ~Loop() override { context.stop(); }

  [[nodiscard]] int Port() const { return port; }

  /// The one operation for other threads.
  void Ask(Request _request) {
    {
      const std::scoped_lock lock(requestsMutex);
      requests.push_back(std::move(_request));
      hasRequests = true;
    }
    asio::post(context, [this] { ServeRequests(); });
  }

  std::span<char> ReadBuffer() override { return readBuffer; }

  size_t CommandReceived(Connection& _connection, std::string_view _command) override {
    // The command may be the app's reaction to the web reply behind a request that still waits.
    if (hasRequests) ServeRequests();
    try {
      return switchboard.CommandReceived(_connection, _command);
    } catch (const std::exception& error) {
      Log::Error("A command of user {} failed, so the link ends: {}", _connection.userID,
                 error.what());
      switchboard.LinkEnded(_connection);
      _connection.Close();
      return 0;
    }
  }

  void FlushSoon(std::shared_ptr<Connection> _connection) override {
    // Posting queues the flush behind the other links that are ready, so a busy server sends
    // several events in one write while a quiet one sends at once.
    if (toFlush.empty()) asio::post(context, [this] { FlushAll(); });
    toFlush.push_back(std::move(_connection));
  }

  void Ended(Connection& _connection) override {
    switchboard.LinkEnded(_connection);
    const auto link = links.find(&_connection);
    if (options.rateLimits) admission.Release(link->second.address);
    links.erase(link);
  }

 private:
  struct Link {
    std::shared_ptr<Connection> connection;
    asio::ip::address address;
  };

  void Accept() {
    accepting = true;
    acceptor.async_accept(
        context, caller, [this](boost::system::error_code _error, GameSocket _socket) {
          if (_error) {
            // Most likely out of descriptors. Trying again at once would only spin.
            Log::Warning("The game server cannot accept a link: {}", _error.message());
            accepting = false;
            return;
          }
          if (links.size() < MAX_LINKS &&
              (!options.rateLimits || admission.Admit(caller.address(), Clock::now()))) {
            const auto connection =
                std::make_shared<Connection>(std::move(_socket), *this, options);
            links.emplace(connection.get(), Link{connection, caller.address()});
            connection->Start();
          }
          Accept();
        });
  }

  void FlushAll() {
    flushing.swap(toFlush);
    for (const auto& connection : flushing) connection->Flush();
    flushing.clear();
  }

  void TendLater() {
    timer.expires_after(TEND_PERIOD);
    timer.async_wait([this](boost::system::error_code) {
      const auto now = Clock::now();
      for (auto next = links.begin(); next != links.end();) {
        // Tending may end the link and so remove its entry.
        const std::shared_ptr<Connection> connection = (next++)->second.connection;
        connection->Tend(now);
      }
      admission.Sweep(now);
      if (!accepting) Accept();
      TendLater();
    });
  }

  void ServeRequests() {
    std::vector<Request> due;
    {
      const std::scoped_lock lock(requestsMutex);
      due.swap(requests);
      hasRequests = false;
    }
    for (const Request& request : due) {
      try {
        request(switchboard);
      } catch (const std::exception& error) {
        Log::Error("The game server could not follow a change in the store: {}", error.what());
      }
    }
  }

  GameServerOptions options;
  Switchboard switchboard;
  Admission admission;
  std::array<char, READ_SIZE> readBuffer{};

  asio::io_context context{1};
  tcp::acceptor acceptor;
  int port;
  tcp::endpoint caller;
  bool accepting = false;
  asio::steady_timer timer{context};

  std::unordered_map<Connection*, Link> links;
  std::vector<std::shared_ptr<Connection>> toFlush;
  std::vector<std::shared_ptr<Connection>> flushing;

  std::mutex requestsMutex;
  std::vector<Request> requests;
  std::atomic<bool> hasRequests = false;

  std::jthread thread;  ///< Last, so that it is joined before anything it uses goes away.
};

GameServer::GameServer(const GameServerOptions& _options, GameDirectory& _directory) {
  try {
    loop = std::make_unique<Loop>(_options, _directory, presence);
  } catch (const boost::system::system_error& error) {
    throw std::runtime_error(fmt::format("The game server cannot listen on {} port {}: {}",
                                         _options.address, _options.port, error.code().message()));
  }
}

GameServer::~GameServer() = default;

int GameServer::Port() const { return loop->Port(); }

void GameServer::SignInsChanged(int _userID) {
  loop->Ask([=](GameControl& _control) { _control.SignInsChanged(_userID); });
}

void GameServer::PlayerRemoved(int _instanceID, int _userID) {
  loop->Ask([=](GameControl& _control) { _control.PlayerRemoved(_instanceID, _userID); });
}

void GameServer::InvitationEnded(int _instanceID, int _userID) {
  loop->Ask([=](GameControl& _control) { _control.InvitationEnded(_instanceID, _userID); });
}

void GameServer::Announce(std::string _message) {
  loop->Ask([message = std::move(_message)](GameControl& _control) { _control.Announce(message); });
}

}  // namespace piecemeal::server

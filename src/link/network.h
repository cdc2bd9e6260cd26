#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/task.h"
#include "link/envelopes.h"
#include "records/user_info.h"

namespace piecemeal {

class Identity;
class Json;
class TcpConnection;
class WebService;
struct Platform;

/// A server that asks for a higher version than this is not spoken to.
inline constexpr int CLIENT_VERSION = 18;

struct ServerInfo {
  int ID = 0;
  QString address;
  int port = 0;
  QString name;
  QString language;
};

/// The one connection to a game server: opens it, keeps it alive and opens it again when it is
/// lost. What arrives gathers in a buffer for `HandleInputEvents`.
class Network {
 public:
  static constexpr double PAUSE_BEFORE_RETRY = 10;
  static constexpr double CONNECT_TIMEOUT = 5;
  static constexpr double RESPONSE_EXPECTATION_PERIOD = 5;
  static constexpr int RESPONSE_EXPECTATION_NUM_RETRIES = 2;
  static constexpr double RESPONSE_EXPECTATION_RETRY_INTERVAL = 5;
  static constexpr double INACTIVE_PERIOD_TO_PING = 30;
  static constexpr std::size_t INPUT_BUFFER_CAPACITY = 32768;

  /// What the link asks of, and tells, the floor above.
  struct Hooks {
    /// Who is signed in, asked at every handshake.
    std::function<UserInfo()> user;
    /// The server has stopped answering.
    std::function<void()> lost;
  };

  Network(const Platform& _platform, Identity& _identity, WebService& _web, Scheduler& _scheduler,
          Hooks _hooks);
  ~Network();

  /// Takes the "servers" of a connect reply.
  void CompileServerList(const Json& _connectionData);
  /// Starts the connect loop afresh. Its first pass comes a frame later.
  void Connect();
  /// Also drops what was half received. The connect loop will open another connection.
  void CloseSocket();

  /// Once a frame: one read, then the response deadline.
  void Update();
  /// Once a frame: asks a long-silent server for a sign of life.
  void PingIfIdle();

  bool SocketReady() const { return socketReady; }
  /// The server hung up on the last handshake, as it does when this device's log-in has ended.
  bool WasTurnedAway() const { return turnedAway; }
  /// Counts the connections from 1. A seat in a game or group lasts only as long as one of them.
  int ConnectionNumber() const { return connectionNumber; }
  bool ExpectingResponse() const { return expect_response_deadline.has_value(); }

  /// Dropped without a word while the link is down. With `_expect_response`, the link counts as
  /// lost unless some bytes come back, at the latest after two pings.
  void SendCommand(std::string_view _command, bool _expect_response = false);
  void SendToGame(int _instanceID, std::string_view _event, const Delivery& _delivery = {});
  void SendToGroup(int _workshopID, std::string_view _event, const Delivery& _delivery = {});
  void SendToUser(int _userID, std::string_view _event);

  std::string_view InputBuffer() const { return {inputBuffer.data(), inputBufferLength}; }
  /// Drops that many bytes from its front.
  void ConsumeInput(std::size_t _count);

  /// On the unscaled clock.
  double PrevCommandSentTime() const { return prevCommandSentTime; }
  /// Its `ID` is -1 while there is no connection.
  const ServerInfo& ConnectedServer() const { return connectedServer; }

  int segmentID = 0;
  /// Ends the connect loop for the rest of the run.
  bool fatalError = false;

 private:
  static constexpr int NO_SERVER = -1;

  Task ConnectLoop();
  Task SetupSocket(ServerInfo _server);
  void ConnectWithGameServer();
  void WriteSocket(std::string_view _line);
  void ReadSocket();
  void CheckDeadline();
  double Now() const { return tasks.Clock().UnscaledTime(); }

  const Platform& platform;
  Identity& identity;
  WebService& web;
  Hooks hooks;

  std::vector<ServerInfo> servers;
  ServerInfo connectedServer{.ID = NO_SERVER};
  std::unique_ptr<TcpConnection> mySocket;
  bool socketReady = false;
  int connectionNumber = 0;
  bool wroteByteOrderMark = false;
  bool heardFromServer = false;
  bool turnedAway = false;

  std::vector<char> inputBuffer = std::vector<char>(INPUT_BUFFER_CAPACITY);
  std::size_t inputBufferLength = 0;

  std::optional<double> expect_response_deadline;
  int num_expect_response_retries = 0;
  std::string prevCommandSent;
  double prevCommandSentTime = 0;
  double prevReceivedDataTime = 0;

  TaskScope tasks;
};

}  // namespace piecemeal

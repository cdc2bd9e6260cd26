/*
 * Keeps one socket to a game server. `Connect()` starts a loop that tries the compiled servers in
 * order and sends the handshake on the first socket that opens. From then on `Update()` gathers
 * incoming bytes and watches the response deadline, while `PingIfIdle()` tests a quiet link. A
 * failed write, a closed socket or a call from outside leads to `CloseSocket()`, and the loop,
 * still running, connects again. `CompileServerList()` must have run before the loop has anything
 * to try.
 */
#include "link/network.h"

#include <algorithm>

#include "base/json.h"
#include "base/json_writer.h"
#include "base/log.h"
#include "base/wire.h"
#include "link/identity.h"
#include "link/web_service.h"
#include "platform/device.h"
#include "platform/platform.h"
#include "platform/tcp.h"

namespace piecemeal {

namespace {

constexpr std::string_view REQUEST_PING = R"({"command":"request_ping"})";

}  // namespace

Network::Network(const Platform& _platform, Identity& _identity, WebService& _web,
                 Scheduler& _scheduler, Hooks _hooks)
    : platform(_platform),
      identity(_identity),
      web(_web),
      hooks(std::move(_hooks)),
      tasks(_scheduler) {}

Network::~Network() = default;

void Network::CompileServerList(const Json& _connectionData) {
  servers.clear();
  for (const Json& item : _connectionData["servers"].Items()) {
    const ServerInfo server{.ID = item["ID"].Int(),
                            .address = item["address"].Text(),
                            .port = item["port"].Int(),
                            .name = item["name"].Text(),
                            .language = item["language"].Text()};
    Log::Info("Server {}: ID {}, address {}, port {}, name {}, language {}", servers.size(),
              server.ID, server.address, server.port, server.name, server.language);
    servers.push_back(server);
  }
}

void Network::Connect() {
  turnedAway = false;
  // Ends an attempt that is still waiting, so that two loops cannot compete. An open socket stays,
  // and the new loop then tries nothing until it is lost.
  tasks.StopAll();
  tasks.Start(ConnectLoop());
}

Task Network::ConnectLoop() {
  co_await NextFrame();
  while (!fatalError) {
    if (!socketReady) Log::Info("ConnectLoop(): Socket not ready, attempting connection.");
    // By index: a connect reply may replace the list while an attempt is waiting.
    for (std::size_t i = 0; !socketReady && i < servers.size(); ++i) {
      co_await SetupSocket(servers[i]);
      if (socketReady) ConnectWithGameServer();
    }
    // The pause also runs while connected, so a lost link may be noticed 10 seconds late. With
    // three silent servers a round takes about 15 seconds of timeouts plus this pause.
    co_await Seconds(PAUSE_BEFORE_RETRY);
  }
}

// Takes the server by value: the list may be replaced while this coroutine waits, and a reference
// would dangle.
Task Network::SetupSocket(ServerInfo _server) {
  using enum TcpConnection::State;
  std::unique_ptr<TcpConnection> attempt = platform.tcp.Connect(_server.address, _server.port);
  const double start = Now();
  while (attempt->GetState() == Connecting && Now() - start <= CONNECT_TIMEOUT) {
    co_await NextFrame();
  }

  if (attempt->GetState() == Connecting) {
    Log::Warning("Timed out when attempting to connect TcpClient to {}:{}", _server.address,
                 _server.port);
  } else if (attempt->GetState() == Closed) {
    Log::Warning("Could not connect to {}:{}", _server.address, _server.port);
  } else {
    Log::Info("socket connection established to {}:{}", _server.address, _server.port);
    mySocket = std::move(attempt);
    connectedServer = std::move(_server);
    socketReady = true;
    ++connectionNumber;
    // These two belong to a single connection and must start afresh with it: the mark goes before
    // its first command, and `ReadSocket()` needs to know whether this server ever sent anything.
    wroteByteOrderMark = false;
    heardFromServer = false;
  }
}

void Network::ConnectWithGameServer() {
  const UserInfo user = hooks.user();
  const QString clientID = identity.GetClientID();
  const Device& device = platform.device;
  // Expects a response, so a server that accepts the socket but stays silent runs into the
  // deadline.
  SendCommand(JsonWriter("connect")
                  .QuotedInt("client_version", CLIENT_VERSION)
                  .Text("clientID", clientID)
                  .Text("basic_clientID", clientID)
                  .Text("device_type", QString(device.Model() + ',' + device.OperatingSystem()))
                  .QuotedInt("segment_id", segmentID)
                  .QuotedInt("user_id", user.id)
                  .Text("username", user.username)
                  .Finish(),
              true);
}

void Network::CloseSocket() {
  if (!socketReady) return;
  mySocket.reset();
  socketReady = false;
  connectedServer.ID = NO_SERVER;
  expect_response_deadline.reset();
  // Half an event from this connection must not be joined to the first bytes of the next.
  inputBufferLength = 0;
}

// `_count` must not exceed the buffered length, or the unsigned subtraction wraps around.
void Network::ConsumeInput(std::size_t _count) {
  std::shift_left(inputBuffer.data(), inputBuffer.data() + inputBufferLength, _count);
  inputBufferLength -= _count;
}

void Network::SendCommand(std::string_view _command, bool _expect_response) {
  if (!socketReady) return;
  if (_expect_response) {
    num_expect_response_retries = 0;
    expect_response_deadline = Now() + RESPONSE_EXPECTATION_PERIOD;
  }
  prevCommandSent = _command;
  prevCommandSentTime = Now();
  WriteSocket(_command);
}

void Network::SendToGame(int _instanceID, std::string_view _event, const Delivery& _delivery) {
  SendCommand(GameEnvelope(_instanceID, _event, _delivery));
}

void Network::SendToGroup(int _workshopID, std::string_view _event, const Delivery& _delivery) {
  SendCommand(GroupEnvelope(_workshopID, _event, _delivery));
}

void Network::SendToUser(int _userID, std::string_view _event) {
  SendCommand(UserEnvelope(_userID, _event));
}

void Network::WriteSocket(std::string_view _line) {
  // `std::exchange` yields the old flag, so the mark precedes the first command of a connection
  // and no later one.
  std::string bytes(std::exchange(wroteByteOrderMark, true) ? "" : wire::BYTE_ORDER_MARK);
  bytes.append(_line).push_back(wire::COMMAND_TERMINATOR);
  if (mySocket->Write(bytes)) return;

  Log::Warning("WriteSocket() exception, closing socket. {}", mySocket->Error());
  // Comes after the log line, which still needs the socket that this destroys.
  CloseSocket();
}

void Network::Update() {
  if (socketReady) ReadSocket();
  CheckDeadline();
}

void Network::ReadSocket() {
  const std::size_t count = mySocket->Read(std::span(inputBuffer).subspan(inputBufferLength));
  if (count == 0) {
    if (mySocket->GetState() != TcpConnection::State::Closed) return;
    Log::Warning("ReadSocket() exception, closing socket. {}", mySocket->Error());
    // Closed before a single byte came back, the sign of a refused handshake.
    turnedAway = !heardFromServer;
    // An answer that was awaited is still missed, unless the next connection comes in time.
    const std::optional<double> deadline = expect_response_deadline;
    CloseSocket();
    expect_response_deadline = deadline;
    return;
  }

  // Any bytes count as the response, whatever they say.
  expect_response_deadline.reset();
  heardFromServer = true;
  turnedAway = false;
  prevReceivedDataTime = Now();
  inputBufferLength += count;
  // A full buffer must grow now: the next read would get an empty span and return 0, so an event
  // longer than the buffer could never be completed.
  if (inputBufferLength == inputBuffer.size()) {
    inputBuffer.resize(inputBuffer.size() + INPUT_BUFFER_CAPACITY);
    Log::Info("Expanded inputBufferCapacity to {}", inputBuffer.size());
  }
}

void Network::CheckDeadline() {
  if (!expect_response_deadline || Now() <= *expect_response_deadline) return;

  // With no bytes coming back, a command sent at 0 seconds is followed by pings at about 5 and 10,
  // and the link is given up at about 15. While the link is down the pings are dropped but still
  // counted.
  if (num_expect_response_retries >= RESPONSE_EXPECTATION_NUM_RETRIES) {
    web.LogToServer("No response received for command: '" +
                    QString::fromStdString(prevCommandSent) + "'");
    expect_response_deadline.reset();
    hooks.lost();
    Log::Warning("Assuming disconnection because did not receive expected response.");
    return;
  }
  expect_response_deadline = Now() + RESPONSE_EXPECTATION_RETRY_INTERVAL;
  // Sent without expecting a response, which would set the retry count back to 0 and postpone the
  // end forever.
  SendCommand(REQUEST_PING);
  web.LogToServer("Retry: #" + QString::number(++num_expect_response_retries));
}

void Network::PingIfIdle() {
  // A deadline already running is left alone, since another expectation would push it back and
  // restart the retries. This also keeps an idle link from being pinged every frame.
  if (Now() - prevReceivedDataTime >= INACTIVE_PERIOD_TO_PING && !ExpectingResponse()) {
    SendCommand(REQUEST_PING, true);
  }
}

}  // namespace piecemeal

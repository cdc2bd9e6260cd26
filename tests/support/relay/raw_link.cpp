/*
 * Speaks the game server's protocol over one blocking socket. Outgoing commands get a terminator
 * and go straight to the socket; incoming bytes collect in `buffer`, from which Next, Drain and
 * ReadAvailable cut whole events. Events come out in the order of arrival, so a method that
 * returns an answer returns whatever event is next in line.
 */
#include "support/relay/raw_link.h"

#include <array>
#include <system_error>

#include <arpa/inet.h>
#include <fmt/format.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include "base/json_writer.h"
#include "base/wire.h"

namespace piecemeal {

RawLink::RawLink(int _port) : descriptor(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
  // Bounds each recv, so that a silent server ends in an exception from Fill and not in a test
  // that hangs.
  const timeval patience{.tv_sec = 60, .tv_usec = 0};
  const int on = 1;
  setsockopt(descriptor, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
  setsockopt(descriptor, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);

  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(_port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    // Saved first, because close may overwrite errno. The destructor does not run for a
    // constructor that throws, so the socket has to be closed here.
    const int error = errno;
    close(descriptor);
    throw std::system_error(error, std::generic_category(), "connecting to the game server");
  }
}

RawLink::~RawLink() { close(descriptor); }

bool RawLink::Write(std::string_view _bytes) const {
  // MSG_NOSIGNAL turns a write to a closed link into a failed result; otherwise SIGPIPE would end
  // the whole test process. A partial write counts as failure too.
  return send(descriptor, _bytes.data(), _bytes.size(), MSG_NOSIGNAL) == std::ssize(_bytes);
}

bool RawLink::Send(std::string_view _command) const {
  return Write(std::string(_command) + wire::COMMAND_TERMINATOR);
}

void RawLink::SendConnect(int _userID, std::string_view _clientID) const {
  Send(std::string(wire::BYTE_ORDER_MARK) + JsonWriter("connect")
                                                .Text("clientID", _clientID)
                                                .QuotedInt("user_id", _userID)
                                                .Text("username", "What the app claims")
                                                .Finish());
}

bool RawLink::Connect(int _userID, std::string_view _clientID) {
  SendConnect(_userID, _clientID);
  return Next() == R"({"command":"connected"})";
}

std::string RawLink::JoinGame(int _gameID) {
  SendJoinGame(_gameID);
  // An empty text means that the link ended before an answer came.
  return Next().value_or("");
}

void RawLink::SendJoinGame(int _gameID) const {
  Send(JsonWriter("join_game").QuotedInt("game_id", _gameID).Finish());
}

std::string RawLink::JoinGroup(int _groupID) {
  Send(JsonWriter("join_group").QuotedInt("group_id", _groupID).Finish());
  return Next().value_or("");
}

std::optional<std::string> RawLink::Next() {
  std::optional<std::string> event = TakeEvent();
  while (!event && Fill()) event = TakeEvent();
  return event;
}

std::vector<std::string> RawLink::Drain() {
  Send(R"({"command":"request_ping"})");
  std::vector<std::string> events;
  // The ping itself is swallowed, and is not among the returned events.
  for (auto event = Next(); event && event != R"({"command":"ping"})"; event = Next())
    events.push_back(*event);
  return events;
}

std::vector<std::string> RawLink::ReadAvailable() {
  // Blocks like any other read when nothing has arrived, so wait until the descriptor is readable.
  Fill();
  std::vector<std::string> events;
  while (std::optional<std::string> event = TakeEvent()) events.push_back(std::move(*event));
  return events;
}

bool RawLink::Fill() {
  std::array<char, 16'384> bytes;
  ssize_t size = 0;
  do {
    size = recv(descriptor, bytes.data(), bytes.size(), 0);
  } while (size < 0 && errno == EINTR);
  // EAGAIN on this blocking socket means that the receive timeout ran out. Other errors, and an
  // orderly close, make Fill return false.
  if (size < 0 && errno == EAGAIN) throw std::runtime_error("The game server says nothing.");
  if (size > 0) buffer.append(bytes.data(), static_cast<size_t>(size));
  return size > 0;
}

std::optional<std::string> RawLink::TakeEvent() {
  const size_t end = buffer.find(wire::EVENT_SEPARATOR);
  // An event is held back until the byte after its separator has arrived as well, because both are
  // erased together below. Otherwise that byte would turn up at the head of the next event.
  if (end == std::string::npos || end + 1 == buffer.size()) return std::nullopt;
  std::string event = buffer.substr(0, end);
  buffer.erase(0, end + 2);
  return event;
}

std::string Wrap(To _to, int _recipientID, std::string_view _event, std::string_view _options) {
  // In the order of the enumerators of To, which serve as indices: To::GROUP gives "send_to_group"
  // and "recipient_group_id".
  constexpr std::array NAMES = {"game", "group", "user"};
  return fmt::format(R"({{"command":"send_to_{0}","recipient_{0}_id":{1},{2}"event":"{3}",}})",
                     NAMES.at(static_cast<size_t>(_to)), _recipientID, _options,
                     EscapeJson(_event));
}

}  // namespace piecemeal

// The game server's commands. Each line is a digit, which picks a link, and a command for it. What
// follows a "|" becomes the command's "event". A digit alone ends the link, and "!" with a digit
// removes that user from the table.

#include <array>
#include <memory>

#include "base/json.h"
#include "base/json_writer.h"
#include "fuzz/target.h"
#include "server/game/switchboard.h"
#include "support/relay/memory_directory.h"

namespace piecemeal::fuzz {
namespace {

using namespace server;

// Users 1 to 7 begin signed in, each on the link of that number. Link 0 has said nothing yet.
enum User { HOST = 1, PLAYER, ADMIN, ABSENT, INVITED, REMOVED, STRANGER, LINKS };
// The join commands in Session's constructor spell this number and SEMINAR's out in JSON, so they
// must change together.
constexpr int TABLE = 100;
constexpr int STRANGERS_TABLE = 101;
constexpr int SEMINAR = 200;

// Keeps what a link is sent until Play checks it. Close only sets a flag; Play ends the link
// afterwards, once the switchboard has returned from the command.
struct RecordingPeer final : Peer {
  void Send(std::string_view _event) override { heard.emplace_back(_event); }
  void Close() override { closed = true; }

  std::vector<std::string> heard;
  bool closed = false;
};

// Commands that may arrive without a sender. Check fails both when one of these names a sender and
// when any other lacks one, so a new server event has to be listed here.
bool IsServersOwn(std::string_view _command) {
  constexpr auto OWN = std::to_array<std::string_view>(
      {"connected", "disconnect", "group_members", "login_on_another_device", "members",
       "not_in_game", "not_in_group", "ping", "player_counts"});
  return std::ranges::count(OWN, _command) > 0;
}

// For example, workshop_progress may come from any member, while another name that starts with
// workshop_ may come from a host alone.
bool IsHostsAlone(std::string_view _command) {
  return _command.ends_with("_removed") || _command.ends_with("invitation_sent") ||
         (_command.starts_with("workshop_") && !_command.ends_with("_progress"));
}

// One switchboard with eight links and a directory that says who may be where. Play feeds it a
// line, then checks every event that any link heard and where each link now is.
class Session {
 public:
  Session() {
    directory.admin = ADMIN;
    directory.SetInstance(HOST, TABLE, {.host = true, .player = true});
    directory.SetWorkshop(HOST, SEMINAR, {.host = true, .member = true});
    for (const int user : {PLAYER, ADMIN, ABSENT}) {
      directory.SetInstance(user, TABLE, {.player = true});
      directory.SetWorkshop(user, SEMINAR, {.member = true});
    }
    directory.SetInstance(INVITED, TABLE, {.invited = true});
    directory.SetInstance(REMOVED, TABLE, {.blocked = true});
    directory.SetInstance(STRANGER, STRANGERS_TABLE, {.host = true, .player = true});

    // Starts at HOST, so link 0 stays without a user.
    for (int user = HOST; user < LINKS; ++user) {
      const JsonWriter connect =
          JsonWriter("connect").Text("clientID", MemoryDirectory::Phone(user)).Int("user_id", user);
      switchboard.CommandReceived(peers[user], connect.Finish());
    }
    // ABSENT is a player and a member as well but joins neither, which leaves one entitled user
    // outside.
    for (const int user : {HOST, PLAYER, ADMIN}) {
      switchboard.CommandReceived(peers[user], R"({"command":"join_game","game_id":100})");
      switchboard.CommandReceived(peers[user], R"({"command":"join_group","group_id":200})");
    }
    // Drops the events of the set-up, which no line of the input caused.
    for (RecordingPeer& peer : peers) peer.heard.clear();
  }

  // The line must not be empty, since its first character is read at once.
  void Play(std::string_view _line) {
    const bool removal = _line.front() == '!';
    RecordingPeer& peer = peers[Pick(removal ? _line.back() : _line.front(), LINKS)];
    // Read before the command runs, because a command can change who is signed in on the link. 0
    // stands for nobody.
    const int senderID = peer.signedIn ? peer.userID : 0;
    if (removal) {
      // The directory changes before the switchboard hears of it. After "!2", user 2 is blocked at
      // the table, and CheckWhereabouts then fails if the link is still in that game.
      directory.SetInstance(senderID, TABLE, {.host = senderID == HOST, .blocked = true});
      switchboard.PlayerRemoved(TABLE, senderID);
    } else if (_line.size() > 1) {
      switchboard.CommandReceived(peer, Nested(_line.substr(1)));
    } else {
      peer.Close();
    }

    for (RecordingPeer& other : peers) {
      for (const std::string& event : std::exchange(other.heard, {})) Check(event, senderID, other);
      CheckWhereabouts(other);
    }
    // A pass of its own, after all checks: ending a link can send events to the others, and those
    // are discarded below without being held against this line's sender.
    for (RecordingPeer& other : peers) {
      if (!other.closed) continue;
      switchboard.LinkEnded(other);
      // A fresh link in the same place.
      std::destroy_at(&other);
      // Rebuilt at the same address, so the switchboard must have let go of the old link in
      // LinkEnded.
      std::construct_at(&other);
    }
    for (RecordingPeer& other : peers) other.heard.clear();
  }

 private:
  /// Spares the fuzzer the escaping that an event needs inside its envelope.
  static std::string Nested(std::string_view _text) {
    // Only the first bar splits. {"command":"x",|{"a":1} becomes
    // {"command":"x","event":"{\"a\":1}"}, so the part before the bar has to bring its own
    // trailing comma.
    const std::size_t bar = _text.find('|');
    if (bar == std::string_view::npos) return std::string(_text);
    return fmt::format(R"({}"event":"{}"}})", _text.substr(0, bar),
                       EscapeJson(_text.substr(bar + 1)));
  }

  /// Reads the event as an app would, which believes it.
  void Check(const std::string& _text, int _senderID, const Peer& _recipient) {
    // Compared as unsigned, or the bytes of UTF-8 text above 127 could count as negative and fail.
    Expect(std::ranges::none_of(_text, [](unsigned char _byte) { return _byte < ' '; }),
           "no byte can pass for the end of an event", _text);
    const std::optional<Json> event = Json::Parse(_text);
    Expect(event && event->IsObject(), "an app can read every event", _text);

    const std::string command = (*event)["command"].Utf8();
    if (!(*event)["sender_user_id"].Exists()) {
      Expect(IsServersOwn(command), "a relayed event names its sender", _text);
      return;
    }
    Expect(!IsServersOwn(command), "nobody speaks as the server", _text);
    Expect((*event)["sender_user_id"].Int() == _senderID, "the sender is the one named", _text);
    // STRANGER passes too, being the host of a table of their own.
    Expect(!IsHostsAlone(command) || _senderID == HOST || _senderID == STRANGER,
           "only a host invites, removes and runs a workshop", _text);
    // Both must be the stranger or neither: sender 7 with recipient 2 fails, and so does the
    // reverse.
    Expect((_senderID == STRANGER) == (_recipient.userID == STRANGER),
           "strangers do not reach each other", _text);
  }

  // Asks the directory as it stands now, so a link that stays in a game or group after losing its
  // right to it is caught on the same line.
  void CheckWhereabouts(const Peer& _peer) {
    const auto [gameID, groupID] = _peer.whereabouts;
    Expect(!gameID || directory.StandingInInstance(_peer.userID, *gameID).player,
           "only players are in a game");
    Expect(!groupID || directory.StandingInWorkshop(_peer.userID, *groupID).member,
           "only members are in a group");
  }

  MemoryDirectory directory;
  Presence presence;
  std::array<RecordingPeer, LINKS> peers;
  Commons commons{presence};
  // Declared last, so it is destroyed before the directory, the peers and the commons that it
  // works with.
  Switchboard switchboard{directory, commons};
};

struct GameCommandsTarget final : Target {
  void Run(std::string_view _input) override {
    // A new session for each input, so that a failure depends on that input's lines alone.
    Session session;
    for (const std::string_view line : Split(_input, '\n')) session.Play(line);
  }
};

}  // namespace

std::unique_ptr<Target> GameCommands() { return std::make_unique<GameCommandsTarget>(); }

}  // namespace piecemeal::fuzz

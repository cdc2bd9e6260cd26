#include <algorithm>
#include <charconv>
#include <map>

#include "base/json.h"
#include "base/saved_table.h"
#include "server/store/text.h"
#include "server/web/descriptions.h"
#include "server/web/endpoints/checks.h"
#include "server/web/endpoints/endpoints.h"

namespace piecemeal::server {
namespace {

/// How far into the future a sender's idea of the server time is believed.
constexpr UnixTime MAX_CLOCK_LEAD = 86'400;
constexpr double MAX_SECONDS_PLAYED = 1e8;

/// A save as it was sent, before it is held against the stored instance.
struct Save {
  std::string_view state;
  Json table;
  Grid grid;
  /// Without the counts of placed pieces and connections: only the table itself is believed.
  Progress progress;
  std::map<int, int> connectionsByMember;
};

/// Reads the form `a:2:{i:12;i:30;i:15;i:4;}`: two entries, of which user 12 has 30.
std::map<int, int> MemberCountsField(const Call& _call, std::string_view _field) {
  std::string_view rest = _call.Bytes(_field);
  const auto numberBetween = [&](std::string_view _before, std::string_view _after) {
    if (!rest.starts_with(_before)) throw Invalid(_field);
    int number = 0;
    const auto [end, error] = std::from_chars(rest.begin() + _before.size(), rest.end(), number);
    rest = {end, rest.end()};
    if (error != std::errc() || !rest.starts_with(_after)) throw Invalid(_field);
    rest.remove_prefix(_after.size());
    return number;
  };
  std::map<int, int> counts;
  for (int left = numberBetween("a:", ":{"); left > 0; --left) {
    const int userID = numberBetween("i:", ";");
    counts[userID] = std::max(0, numberBetween("i:", ";"));
  }
  if (rest != "}") throw Invalid(_field);
  return counts;
}

/// The app also sends its own counts of placed pieces and connections. They are left unread: any
/// player can write any number there, and the table that comes with them tells the truth.
Save ReadSave(const Call& _call) {
  const std::string_view state = _call.Bytes("state");
  const std::optional<Json> table = Json::Parse(state);
  if (!table || !LengthInUnits(state)) throw Invalid("state");
  return {.state = state,
          .table = *table,
          .grid = {.width = (*table)["width"].Int(), .height = (*table)["height"].Int()},
          .progress = {.lastPlayedTime =
                           std::min(_call.Time("last_played_time"), _call.now + MAX_CLOCK_LEAD),
                       .completionTime = _call.Time("completion_time"),
                       .timeElapsed =
                           std::clamp(_call.Decimal("time_elapsed"), 0.0, MAX_SECONDS_PLAYED),
                       .moves = std::max(0, _call.Int("num_moves_made"))},
          .connectionsByMember = MemberCountsField(_call, "num_connections_made_by_member")};
}

Instance PlayedInstance(const Call& _call, Tables& _db, int _userID) {
  Instance instance = InstanceField(_call, _db, "instance_id");
  Require(_db.instances.SeatOf(instance.id, _userID).standing == Standing::Player,
          "user_not_playing");
  return instance;
}

/// The save's progress as far as it is believed: the placed pieces and connections are those of
/// the table that it carries.
Progress SentProgress(const Save& _save, const Grid& _grid) {
  const std::optional<SavedTableFigures> figures =
      CountSavedTable(_save.table, _grid.width, _grid.height);
  if (!figures) throw Invalid("state");
  Progress progress = _save.progress;
  progress.piecesPlaced = figures->piecesPlaced;
  progress.connections = figures->connections;
  return progress;
}

/// True for a table with fewer pieces placed than the stored one: that of an app that was cut off
/// and went on alone, say. A placed piece never leaves the board, so such a table has lost work,
/// however many pieces it has joined on the table.
bool IsBehind(const Progress& _sent, const Progress& _stored) {
  return _sent.piecesPlaced < _stored.piecesPlaced;
}

/// The sender has just written its own table to its disk, stamped with its last played time. The
/// stored one has to look newer than that, or the sender would go on from the wrong one.
Progress StillStored(const Progress& _stored, const Progress& _sent, UnixTime _now) {
  Progress kept = _stored;
  kept.stateTime = std::max({kept.stateTime, _now + 1, _sent.lastPlayedTime + 1});
  return kept;
}

/// An instance is finished once, by the first save whose table has every piece placed.
UnixTime CompletionTime(const Instance& _instance, const Progress& _sent, UnixTime _now) {
  const Progress& stored = _instance.progress;
  if (stored.IsComplete() || !_sent.IsComplete() || _sent.piecesPlaced < _instance.grid.Pieces())
    return stored.completionTime;
  return std::min(_sent.completionTime, _now);
}

/// The instance's progress once a save is accepted.
Progress Advance(const Instance& _instance, Progress _sent, UnixTime _now) {
  const Progress& stored = _instance.progress;
  _sent.connections = std::max(_sent.connections, stored.connections);
  _sent.lastPlayedTime =
      std::clamp(_sent.lastPlayedTime, std::min(stored.lastPlayedTime, _now), _now);
  _sent.completionTime = CompletionTime(_instance, _sent, _now);
  // Two saves in one second must still be told apart by whoever has the first.
  _sent.stateTime = std::max(_now, stored.stateTime + 1);
  return _sent;
}

/// Every player's app reports every player's count, again and again, and they may disagree on who
/// made a connection. So only increases count, and only while the table has connections to give.
void CreditPlayers(Tables& _db, const Instance& _before, const Progress& _after,
                   const std::map<int, int>& _connectionsByMember, UnixTime _now) {
  const std::vector<Seat> seats = _db.instances.Seats(_before.id);
  int uncredited = _after.connections;
  for (const Seat& seat : seats) uncredited -= seat.connections;
  const bool justCompleted = _after.IsComplete() && !_before.progress.IsComplete();

  for (const Seat& seat : seats) {
    Scores::Score gain;
    const auto reported = _connectionsByMember.find(seat.userID);
    if (seat.hasPlayed && reported != _connectionsByMember.end()) {
      gain.connections = std::clamp(reported->second - seat.connections, 0, uncredited);
    }
    if (justCompleted && seat.standing == Standing::Player) gain.completions = 1;
    if (gain.connections == 0 && gain.completions == 0) continue;
    uncredited -= gain.connections;
    _db.instances.AddConnections(_before.id, seat.userID, gain.connections);
    _db.scores.Add(seat.userID, gain, _now);
  }
}

}  // namespace

/// Stores a player's table, unless the stored one is further on; either way the player is told
/// "success", and a player who is behind then loads the stored one.
Reply SaveState(const Call& _call) {
  const int userID = _call.Identify().user.id;
  const Save save = ReadSave(_call);
  _call.store.Write([&](Tables& _db) {
    const Instance instance = PlayedInstance(_call, _db, userID);
    Require(save.grid == instance.grid, "wrong_size");
    const Progress sent = SentProgress(save, instance.grid);

    if (IsBehind(sent, instance.progress)) {
      _db.instances.SetProgress(instance.id, StillStored(instance.progress, sent, _call.now));
      return;
    }
    const Progress progress = Advance(instance, sent, _call.now);
    _db.instances.SetProgress(instance.id, progress);
    RequireRoomForState(_call, _db, instance, save.state.size());
    _db.instances.SetState(instance.id, save.state);
    CreditPlayers(_db, instance, progress, save.connectionsByMember, _call.now);
  });
  return Reply::Success();
}

/// Hands a player the instance's record, and its table when that is newer than the player's own.
Reply LoadState(const Call& _call) {
  const int userID = _call.Identify().user.id;
  return _call.store.Read([&](Tables& _db) {
    const Instance instance = PlayedInstance(_call, _db, userID);
    Describer describer(_db, userID);
    Reply record = describer.DescribeInstance(instance);
    Reply reply = describer.WithUsernames(Reply::Success());
    if (instance.progress.stateTime >= _call.Time("newer_than")) {
      reply.Object("puzzle_instance_info", record.Text("state", _db.instances.State(instance.id)));
    }
    return reply;
  });
}

}  // namespace piecemeal::server

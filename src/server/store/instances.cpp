/*
 * Reads and writes the rows of instances, states and seats through the shared Database. Lookups
 * pair a SELECT helper with the reader that takes its columns in the same order. Create writes the
 * instance first and then seats its host through SetStanding, which makes or changes a user's one
 * seat. Later saves go to SetProgress for the figures and SetState for the table, and the counting
 * methods work from these rows.
 */
#include "server/store/instances.h"

#include <stdexcept>

#include "server/store/join_codes.h"

namespace piecemeal::server {
namespace {

// Caps the public list that Open returns; a user's own lists go up to MAX_LIST_LENGTH.
constexpr int MAX_OPEN_INSTANCES_LISTED = 100;

Database::Value Stored(Standing _standing) { return static_cast<std::int64_t>(_standing); }

// The condition is pasted in as SQL and may carry ORDER BY and LIMIT, so values belong in its
// question marks and never in the text.
std::string SelectInstances(std::string_view _condition) {
  return "SELECT id, puzzle_id, host_id, join_code, width, height, rotate_pieces, allow_auto_sort,"
         " show_box, open, creation_time, last_played_time, completion_time, time_elapsed,"
         " pieces_placed, moves, connections, state_time FROM instances WHERE " +
         std::string(_condition);
}

// Each call takes the next column, and a braced list is evaluated from left to right, so these
// fields must follow the SELECT exactly. Columns five and six, for example, are the grid's width
// and height. Swapping two of the same kind would compile and mix up the values.
Instance ReadInstance(Row& _row) {
  return {.id = _row.Int(),
          .puzzleID = _row.Int(),
          .hostID = _row.Int(),
          .joinCode = _row.Text(),
          .grid = {.width = _row.Int(), .height = _row.Int()},
          .options = {.rotatePieces = _row.Flag(),
                      .allowAutoSort = _row.Flag(),
                      .showBox = _row.Flag()},
          .open = _row.Flag(),
          .creationTime = _row.Time(),
          .progress = {.lastPlayedTime = _row.Time(),
                       .completionTime = _row.Time(),
                       .timeElapsed = _row.Real(),
                       .piecesPlaced = _row.Int(),
                       .moves = _row.Int(),
                       .connections = _row.Int(),
                       .stateTime = _row.Time()}};
}

std::string SelectSeats(std::string_view _condition) {
  return "SELECT user_id, standing, has_played, connections FROM seats WHERE " +
         std::string(_condition);
}

// The standing is cast straight from the stored number, so renumbering the enum would change the
// meaning of existing rows.
Seat ReadSeat(Row& _row) {
  return {.userID = _row.Int(),
          .standing = static_cast<Standing>(_row.Int()),
          .hasPlayed = _row.Flag(),
          .connections = _row.Int()};
}

}  // namespace

std::optional<Instance> Instances::Find(int _id) {
  return db.One(SelectInstances("id = ?"), {_id}, ReadInstance);
}

// FreeJoinCode makes codes in lower case, so lowering the input lets a code typed in capitals
// match too.
std::optional<Instance> Instances::FindByCode(std::string_view _joinCode) {
  return db.One(SelectInstances("join_code = lower(?)"), {_joinCode}, ReadInstance);
}

Instance Instances::Get(int _id) {
  std::optional<Instance> instance = Find(_id);
  if (!instance) throw std::out_of_range("there is no instance " + std::to_string(_id));
  return *std::move(instance);
}

// The seat only selects the ids; the order comes from the instance, with the higher id first when
// two were last played at the same time.
std::vector<Instance> Instances::Of(int _userID, Standing _standing) {
  return db.All(
      SelectInstances("id IN (SELECT instance_id FROM seats WHERE user_id = ? AND standing = ?)"
                      " ORDER BY last_played_time DESC, id DESC LIMIT ?"),
      {_userID, Stored(_standing), MAX_LIST_LENGTH}, ReadInstance);
}

// An unfinished instance has a completion time of -1. The condition repeats that of the partial
// index open_instances, which lets SQLite use it.
std::vector<Instance> Instances::Open() {
  return db.All(SelectInstances("open AND completion_time < 0 ORDER BY id DESC LIMIT ?"),
                {MAX_OPEN_INSTANCES_LISTED}, ReadInstance);
}

// The caller's id, code and progress are replaced. Only the last played time is set, to the
// creation time; the rest of Progress takes its defaults, which match those of the columns left
// out of the INSERT, such as -1 for the completion time. The seat comes last because it needs the
// new id.
Instance Instances::Create(Instance _instance) {
  _instance.joinCode = FreeJoinCode(db);
  _instance.progress = {.lastPlayedTime = _instance.creationTime};
  _instance.id = db.Insert(
      "INSERT INTO instances (puzzle_id, host_id, join_code, width, height, rotate_pieces,"
      " allow_auto_sort, show_box, open, creation_time, last_played_time)"
      " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
      {_instance.puzzleID, _instance.hostID, _instance.joinCode, _instance.grid.width,
       _instance.grid.height, Bit(_instance.options.rotatePieces),
       Bit(_instance.options.allowAutoSort), Bit(_instance.options.showBox), Bit(_instance.open),
       _instance.creationTime, _instance.progress.lastPlayedTime});
  SetStanding(_instance.id, _instance.hostID, Standing::Player);
  return _instance;
}

void Instances::SetProgress(int _id, const Progress& _progress) {
  db.Execute(
      "UPDATE instances SET last_played_time = ?, completion_time = ?, time_elapsed = ?,"
      " pieces_placed = ?, moves = ?, connections = ?, state_time = ? WHERE id = ?",
      {_progress.lastPlayedTime, _progress.completionTime, _progress.timeElapsed,
       _progress.piecesPlaced, _progress.moves, _progress.connections, _progress.stateTime, _id});
}

std::string Instances::State(int _id) {
  return db.One("SELECT state FROM states WHERE instance_id = ?", {_id}, &Row::Text).value_or("");
}

// The instance id is the primary key, so REPLACE drops the previous save. The size is stored with
// it, which lets the totals be summed without measuring the texts.
void Instances::SetState(int _id, std::string_view _state) {
  db.Execute("REPLACE INTO states (instance_id, state, bytes) VALUES (?, ?, ?)",
             {_id, _state, static_cast<std::int64_t>(_state.size())});
}

std::int64_t Instances::StateBytes(int _id) {
  return db.One("SELECT bytes FROM states WHERE instance_id = ?", {_id}, &Row::Time).value_or(0);
}

int Instances::CountHostedBy(int _userID) {
  return db.One("SELECT count(*) FROM instances WHERE host_id = ?", {_userID}, &Row::Int)
      .value_or(0);
}

// A sum over no rows is NULL in SQL, which coalesce turns into 0 for a host without saves.
std::int64_t Instances::StateBytesOfHost(int _userID) {
  return db
      .One(
          "SELECT coalesce(sum(bytes), 0) FROM states JOIN instances ON id = instance_id"
          " WHERE host_id = ?",
          {_userID}, &Row::Time)
      .value_or(0);
}

Seat Instances::SeatOf(int _id, int _userID) {
  return db.One(SelectSeats("instance_id = ? AND user_id = ?"), {_id, _userID}, ReadSeat)
      .value_or(Seat{.userID = _userID});
}

// SetStanding updates a seat in place, so someone who is blocked and invited again keeps the same
// rowid and place in the list.
std::vector<Seat> Instances::Seats(int _id) {
  return db.All(SelectSeats("instance_id = ? ORDER BY rowid"), {_id}, ReadSeat);
}

// Invitations count as taken places, while blocked users do not. At 998 players and invited there
// is room for one more; at 999 there is none.
bool Instances::HasRoom(int _id) {
  return db.One("SELECT COUNT(*) FROM seats WHERE instance_id = ? AND standing IN (?, ?)",
                {_id, Stored(Standing::Player), Stored(Standing::Invited)},
                &Row::Int) < MAX_LIST_LENGTH;
}

// The unique pair of instance and user turns a second insert into an update. has_played only ever
// goes from 0 to 1: a player who is blocked gets standing 3 but keeps has_played, as 1 OR 0 is 1.
// The seat's connections stay as they are.
void Instances::SetStanding(int _id, int _userID, Standing _standing) {
  db.Execute(
      "INSERT INTO seats (instance_id, user_id, standing, has_played) VALUES (?1, ?2, ?3, ?4)"
      " ON CONFLICT DO UPDATE SET standing = ?3, has_played = has_played OR ?4",
      {_id, _userID, Stored(_standing), Bit(_standing == Standing::Player)});
}

// Adds to the total and makes no seat, so nothing changes for a user who has none.
void Instances::AddConnections(int _id, int _userID, int _connections) {
  db.Execute("UPDATE seats SET connections = connections + ? WHERE instance_id = ? AND user_id = ?",
             {_connections, _id, _userID});
}

// Counts by has_played and not by standing, so instances from which the user was later blocked
// still count.
int Instances::CountPlayedBy(int _userID) {
  return db.One("SELECT COUNT(*) FROM seats WHERE user_id = ? AND has_played", {_userID}, &Row::Int)
      .value_or(0);
}

bool Instances::PlaysPuzzle(int _userID, int _puzzleID) {
  return db.Exists(
      "SELECT 1 FROM seats JOIN instances ON id = instance_id"
      " WHERE user_id = ? AND standing = ? AND puzzle_id = ? LIMIT 1",
      {_userID, Stored(Standing::Player), _puzzleID});
}

// Create seats the host as a player, so this also holds for hosts asked about themselves while
// they keep that seat.
bool Instances::PlaysWithHost(int _userID, int _hostID) {
  return db.Exists(
      "SELECT 1 FROM seats JOIN instances ON id = instance_id"
      " WHERE user_id = ? AND standing = ? AND host_id = ? LIMIT 1",
      {_userID, Stored(Standing::Player), _hostID});
}

}  // namespace piecemeal::server

/*
 * Starts instances and lets people into them by code, invitation, open list or workshop. Each way
 * in first proves its own right of entry and then ends in Admit, which checks for blocks and room,
 * seats the user and returns the instance with its puzzle. The right and the seat are handled in
 * the same write, so neither can change in between. The lookups of codes, open puzzles and single
 * instances only read and seat nobody.
 */
#include "server/web/descriptions.h"
#include "server/web/endpoints/checks.h"
#include "server/web/endpoints/endpoints.h"

namespace piecemeal::server {
namespace {

constexpr int MIN_PIECES_A_SIDE = 2;
constexpr int MAX_PIECES_A_SIDE = 80;
// This is tighter than the two side limits together, which would allow 80 by 80, or 6400 pieces.
constexpr int MAX_PIECES = 2010;

Grid GridFields(const Call& _call) {
  const Grid grid{.width = _call.Int("width"), .height = _call.Int("height")};
  const auto fits = [](int _side) {
    return _side >= MIN_PIECES_A_SIDE && _side <= MAX_PIECES_A_SIDE;
  };
  // The sides are checked first, so the piece count is only worked out for sides of at most 80 and
  // cannot overflow. A grid of 40 by 50 passes with 2000 pieces, while 45 by 45 fails with 2025.
  if (!fits(grid.width) || !fits(grid.height) || grid.Pieces() > MAX_PIECES) throw Invalid("size");
  return grid;
}

/// Somebody else's upload can be started only by those who play it already, to play it again.
bool MayStart(Tables& _db, int _userID, const Puzzle& _puzzle) {
  return _puzzle.creatorID == Puzzle::LIBRARY || _puzzle.creatorID == _userID ||
         _db.instances.PlaysPuzzle(_userID, _puzzle.id);
}

/// The instance's record under `_key`, with its puzzle and the names of its people.
Reply WithInstance(Tables& _db, int _userID, std::string_view _key, const Instance& _instance) {
  const Puzzle puzzle = Found(_db.puzzles.Find(_instance.puzzleID), "puzzle_not_found");
  Describer describer(_db, _userID);
  return describer.WithUsernames(Reply::Success()
                                     .Object("puzzle", DescribePuzzle(puzzle))
                                     .Object(_key, describer.DescribeInstance(_instance)));
}

/// The one door into an instance, whichever way led to it.
Reply Admit(Tables& _db, int _userID, const Instance& _instance) {
  // Room is asked of strangers alone. An invited guest had it checked when the invitation was
  // made, and a player who joins again keeps the seat and simply gets the reply once more.
  const Standing standing = _db.instances.SeatOf(_instance.id, _userID).standing;
  Require(standing != Standing::Blocked, "blocked");
  Require(standing != Standing::Stranger || _db.instances.HasRoom(_instance.id), "puzzle_full");
  _db.instances.SetStanding(_instance.id, _userID, Standing::Player);
  return WithInstance(_db, _userID, "instance", _instance);
}

Reply AdmitAsFriend(Tables& _db, int _userID, const Instance& _instance) {
  // A full friend list does not keep anybody from playing.
  _db.users.AddFriend(_userID, _instance.hostID);
  // Both directions are stored, so the host and the newcomer each find the other in their own
  // list.
  _db.users.AddFriend(_instance.hostID, _userID);
  return Admit(_db, _userID, _instance);
}

}  // namespace

Reply StartPuzzle(const Call& _call) {
  const Identity caller = _call.Identify();
  Instance instance;
  instance.puzzleID = _call.Int("puzzle_id");
  instance.hostID = caller.user.id;
  instance.grid = GridFields(_call);
  instance.options = {.rotatePieces = _call.Flag("rotate_pieces"),
                      .allowAutoSort = _call.Flag("allow_auto_sort"),
                      .showBox = _call.Flag("show_box")};
  instance.open = _call.Flag("open");
  instance.creationTime = _call.now;
  Require(!instance.open || caller.user.admin, "only_admin_can_start_open_puzzles");
  // Malformed fields and a forbidden open puzzle are refused before this and cost nothing. An
  // unknown puzzle is found out only afterwards and is still charged.
  _call.Spend(Limit::Creations);

  return _call.store.Write([&](Tables& _db) {
    // The user is read again inside the write: Update stores the whole record, and the copy in
    // caller may be out of date by now.
    User user = _db.users.Get(caller.user.id);
    const std::optional<Puzzle> puzzle = _db.puzzles.Find(instance.puzzleID);
    // A puzzle that exists but may not be started gets the same code as one that does not exist,
    // so the reply does not reveal somebody else's upload.
    Require(puzzle && MayStart(_db, user.id, *puzzle), "puzzle_not_found");
    RequireRoomForInstance(_call, _db, user.id);
    // Connect sends these back as the pref_ flags.
    user.lastOptions = instance.options;
    _db.users.Update(user);
    return Describer(_db, user.id).DescribeInstance(_db.instances.Create(instance));
  });
}

Reply LookupCode(const Call& _call) {
  const CodeTarget target =
      _call.store.Read([&](Tables& _db) { return FollowJoinCode(_call, _db); });
  // The home page passes over a refusal in silence, so a mistyped code is a success of no type.
  const char* otherwise = target.workshop ? "workshop" : "none";
  return Reply::Success().Text("code_type", target.instance ? "puzzle" : otherwise);
}

Reply JoinByCode(const Call& _call) {
  const int userID = _call.Identify().user.id;
  return _call.store.Write([&](Tables& _db) {
    // The code of a workshop leads to no instance, so it is refused here just like an unknown one.
    return AdmitAsFriend(_db, userID, Found(FollowJoinCode(_call, _db).instance, "code_not_found"));
  });
}

Reply JoinByInvitation(const Call& _call) {
  const int userID = _call.Identify().user.id;
  return _call.store.Write([&](Tables& _db) {
    const Instance instance = InstanceField(_call, _db);
    // This lets players and blocked people through as well. Admit then seats a player again and
    // refuses a blocked one with its own code.
    Require(_db.instances.SeatOf(instance.id, userID).standing != Standing::Stranger,
            "user_not_invited");
    return AdmitAsFriend(_db, userID, instance);
  });
}

Reply JoinOpenPuzzle(const Call& _call) {
  const int userID = _call.Identify().user.id;
  return _call.store.Write([&](Tables& _db) {
    const Instance instance = InstanceField(_call, _db);
    Require(instance.open, "instance_not_open");
    return Admit(_db, userID, instance);
  });
}

Reply JoinByWorkshop(const Call& _call) {
  const int userID = _call.Identify().user.id;
  return _call.store.Write([&](Tables& _db) {
    const Workshop workshop =
        Found(_db.workshops.Find(_call.Int("workshop_id")), "workshop_not_found");
    Require(_db.workshops.IsMember(workshop.id, userID), "not_member");
    const Instance instance = InstanceField(_call, _db, "instance_id");
    // Membership alone is not enough: without this, a member could name the id of any instance and
    // get in through the workshop.
    Require(_db.workshops.HasBreakout(workshop.id, instance.id), "not_workshop_puzzle");
    return Admit(_db, userID, instance);
  });
}

Reply GetOpenPuzzles(const Call& _call) {
  const int userID = _call.Identify().user.id;
  return _call.store.Read([&](Tables& _db) {
    std::vector<Instance> instances = _db.instances.Open();
    // An instance can outlive its puzzle, and without the puzzle it could not be joined, since
    // WithInstance refuses it.
    std::erase_if(instances,
                  [&](const Instance& _one) { return !_db.puzzles.Find(_one.puzzleID); });
    Describer describer(_db, userID);
    return describer.WithUsernames(
        Reply::Success().Objects("open_puzzles", describer.DescribeInstances(instances)));
  });
}

Reply GetPuzzleInstance(const Call& _call) {
  const int userID = _call.Identify().user.id;
  return _call.store.Read([&](Tables& _db) {
    const Instance instance = InstanceField(_call, _db);
    const Standing standing = _db.instances.SeatOf(instance.id, userID).standing;
    // Strangers and blocked players are told that there is no such instance, and not that they
    // lack a seat in it.
    Require(standing == Standing::Player || standing == Standing::Invited, "instance_not_found");
    return WithInstance(_db, userID, "puzzle_instance", instance);
  });
}

}  // namespace piecemeal::server

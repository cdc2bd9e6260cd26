/*
 * Builds the replies that describe puzzles, instances and workshops. While a Describer writes
 * records it collects the ids of users in `mentioned`, and WithUsernames turns that set into a map
 * of names. One Describer therefore has to serve a whole reply, with WithUsernames called after
 * the records are written.
 */
#include "server/web/descriptions.h"

#include <map>

namespace piecemeal::server {

// Puzzles of the library are ordered by their id, and the others all get 0. The creator's id is
// sent under two names, and the creation time also serves as activation time and image version.
Reply DescribePuzzle(const Puzzle& _puzzle) {
  // A picture never changes under its id. Its time of creation makes the better version number all
  // the same: an app's cache then notices when a server was set up anew with another library.
  return Reply()
      .Int("id", _puzzle.id)
      .Text("title", _puzzle.texts.title)
      .Text("artist", _puzzle.texts.artist)
      .Text("description", _puzzle.texts.description)
      .Text("short_description", _puzzle.texts.shortDescription)
      .Text("link_text", _puzzle.texts.linkText)
      .Text("link_url", _puzzle.texts.linkUrl)
      .Int("owner_id", _puzzle.creatorID)
      .Ids("tags", {})
      .Int("order_index", _puzzle.creatorID == Puzzle::LIBRARY ? _puzzle.id : 0)
      .Int("creation_time", _puzzle.creationTime)
      .Int("activation_time", _puzzle.creationTime)
      .Int("width", _puzzle.width)
      .Int("height", _puzzle.height)
      .Flag("retired", _puzzle.retired)
      .Flag("removed", false)
      .Int("custom_creator_id", _puzzle.creatorID)
      .Int("image_version", _puzzle.creationTime);
}

// A single pass over the seats sorts the users by standing, finds out whether the reader may see
// the join code, and notes whose names are needed. Only a player or an invited user gets the code;
// anyone else gets an empty text.
Reply Describer::DescribeInstance(const Instance& _instance) {
  std::map<Standing, std::vector<int>> users;
  Reply connectionsByMember;
  bool readerBelongs = false;
  for (const Seat& seat : db.instances.Seats(_instance.id)) {
    users[seat.standing].push_back(seat.userID);
    const bool belongs = seat.standing == Standing::Player || seat.standing == Standing::Invited;
    readerBelongs = readerBelongs || (belongs && seat.userID == readerID);
    // Somebody blocked is named only if they made connections, because the count by member then
    // shows them. With 0 connections their id is still in "blocked", but this record does not ask
    // for their name.
    if (belongs || seat.connections > 0) mentioned.insert(seat.userID);
    if (seat.connections > 0) {
      // Ids and counts both go out as text: user 7 with 3 connections becomes "7": "3". Members
      // without connections are left out.
      connectionsByMember.Text(std::to_string(seat.userID), std::to_string(seat.connections));
    }
  }
  const Progress& progress = _instance.progress;
  // Indexing `users` creates an empty list for a standing that nobody has, so those fields are
  // still sent.
  return Reply()
      .Int("id", _instance.id)
      .Int("puzzle_id", _instance.puzzleID)
      .Int("host", _instance.hostID)
      .Text("join_code", readerBelongs ? _instance.joinCode : "")
      .Ids("players", users[Standing::Player])
      .Ids("invited", users[Standing::Invited])
      .Ids("blocked", users[Standing::Blocked])
      .Int("width", _instance.grid.width)
      .Int("height", _instance.grid.height)
      .Flag("rotate_pieces", _instance.options.rotatePieces)
      .Flag("allow_auto_sort", _instance.options.allowAutoSort)
      .Flag("show_box", _instance.options.showBox)
      .Flag("open", _instance.open)
      .Int("creation_time", _instance.creationTime)
      .Int("last_played_time", progress.lastPlayedTime)
      .Int("completion_time", progress.completionTime)
      .Decimal("time_elapsed", progress.timeElapsed)
      .Int("num_pieces_placed", progress.piecesPlaced)
      .Int("num_moves_made", progress.moves)
      .Int("num_connections_made", progress.connections)
      .Object("num_connections_made_by_member", connectionsByMember)
      .Int("state_time", progress.stateTime);
}

std::vector<Reply> Describer::DescribeInstances(const std::vector<Instance>& _instances) {
  std::vector<Reply> records;
  records.reserve(_instances.size());
  for (const Instance& instance : _instances) records.push_back(DescribeInstance(instance));
  return records;
}

Reply Describer::ListWorkshop(const Workshop& _workshop) {
  // The short record does not list the members, but their names are still noted for the reply.
  Mention(db.workshops.Members(_workshop.id));
  return Reply()
      .Int("id", _workshop.id)
      .Text("title", _workshop.title)
      .Int("host", _workshop.hostID)
      .Int("creation_time", _workshop.creationTime);
}

Reply Describer::DescribeWorkshop(const Workshop& _workshop) {
  Reply rooms;
  for (const auto& [userID, instanceID] : db.workshops.RoomAssignments(_workshop.id)) {
    rooms.Text(std::to_string(userID), std::to_string(instanceID));
  }
  // Read once and used twice below, so "puzzles" and "puzzle_instances" are made from the same ids
  // in the same order.
  const std::vector<int> breakouts = db.workshops.Breakouts(_workshop.id);
  // Starting from the short record keeps the common fields alike and notes the members. The
  // instances described below add their own users, who need not be members of the workshop.
  return ListWorkshop(_workshop)
      .Text("join_code", _workshop.joinCode)
      .Text("cur_image_url", _workshop.shownImageUrl)
      .Texts("image_urls", db.workshops.ImageUrls(_workshop.id))
      .Ids("members", db.workshops.Members(_workshop.id))
      .Ids("puzzles", breakouts)
      .Object("room_assignments", rooms)
      .Flag("rooms_open", _workshop.roomsOpen)
      .Objects("puzzle_instances", breakouts,
               [&](int _id) { return DescribeInstance(db.instances.Get(_id)); });
}

void Describer::Mention(const std::vector<int>& _userIDs) {
  mentioned.insert(_userIDs.begin(), _userIDs.end());
}

// Users mentioned after this call are missing from the map. Passing the result of a Describe
// method straight in works, since arguments are evaluated before the body runs. The set holds each
// user once, in order of id.
Reply Describer::WithUsernames(Reply _reply) {
  return _reply.Objects("username_map", mentioned, [&](int _id) {
    return Reply().Int("id", _id).Text("username", db.users.Get(_id).name);
  });
}

}  // namespace piecemeal::server

/*
 * Stores workshops, with separate tables for members, breakouts, image addresses and uploaded
 * pictures, all tied to the workshop's id. Create also enters the host as a member, because Of and
 * Members look only at membership rows. A member's room is a column of that row, so AssignRoom has
 * an effect only after AddMember. Create and SetImageUrls run several statements and rely on the
 * caller's transaction to make them take effect as a whole.
 */
#include "server/store/workshops.h"

#include "server/store/join_codes.h"

namespace piecemeal::server {
namespace {

std::string SelectWorkshops(std::string_view _condition) {
  return "SELECT id, title, host_id, join_code, shown_image_url, rooms_open, creation_time"
         " FROM workshops WHERE " +
         std::string(_condition);
}

// Takes the columns of SelectWorkshops in order, so the two lists must change together.
Workshop ReadWorkshop(Row& _row) {
  return {.id = _row.Int(),
          .title = _row.Text(),
          .hostID = _row.Int(),
          .joinCode = _row.Text(),
          .shownImageUrl = _row.Text(),
          .roomsOpen = _row.Flag(),
          .creationTime = _row.Time()};
}

}  // namespace

std::optional<Workshop> Workshops::Find(int _id) {
  return db.One(SelectWorkshops("id = ?"), {_id}, ReadWorkshop);
}

std::optional<Workshop> Workshops::FindByCode(std::string_view _joinCode) {
  // Only the given code is lowered, so it matches in any case as long as the stored codes are in
  // lower case.
  return db.One(SelectWorkshops("join_code = lower(?)"), {_joinCode}, ReadWorkshop);
}

std::vector<Workshop> Workshops::Of(int _userID) {
  // The condition ends the statement, so it can carry the order and the limit too. Beyond
  // MAX_LIST_LENGTH the oldest workshops are left out.
  return db.All(SelectWorkshops("id IN (SELECT workshop_id FROM workshop_members WHERE user_id = ?)"
                                " ORDER BY id DESC LIMIT ?"),
                {_userID, MAX_LIST_LENGTH}, ReadWorkshop);
}

Workshop Workshops::Create(int _hostID, std::string _title, UnixTime _now) {
  // Fields not set here keep the defaults of Workshop and are not read back, so those must agree
  // with the defaults of the table's columns.
  Workshop workshop;
  workshop.title = std::move(_title);
  workshop.hostID = _hostID;
  workshop.joinCode = FreeJoinCode(db);
  workshop.creationTime = _now;
  workshop.id = db.Insert(
      "INSERT INTO workshops (title, host_id, join_code, creation_time) VALUES (?, ?, ?, ?)",
      {workshop.title, _hostID, workshop.joinCode, _now});
  AddMember(workshop.id, _hostID);
  return workshop;
}

void Workshops::Update(const Workshop& _workshop) {
  // The join code is left out, so a Workshop that was read before ResetJoinCode can't bring the
  // old code back.
  db.Execute("UPDATE workshops SET title = ?, shown_image_url = ?, rooms_open = ? WHERE id = ?",
             {_workshop.title, _workshop.shownImageUrl, Bit(_workshop.roomsOpen), _workshop.id});
}

std::string Workshops::ResetJoinCode(int _id) {
  // Finding a free code and storing it belong in one write transaction, or another workshop could
  // take the code in between.
  std::string code = FreeJoinCode(db);
  db.Execute("UPDATE workshops SET join_code = ? WHERE id = ?", {code, _id});
  return code;
}

std::vector<int> Workshops::Members(int _id) {
  return db.All("SELECT user_id FROM workshop_members WHERE workshop_id = ? ORDER BY rowid", {_id},
                &Row::Int);
}

bool Workshops::IsMember(int _id, int _userID) {
  return db.Exists("SELECT 1 FROM workshop_members WHERE workshop_id = ? AND user_id = ?",
                   {_id, _userID});
}

void Workshops::AddMember(int _id, int _userID) {
  db.Execute("INSERT INTO workshop_members (workshop_id, user_id) VALUES (?, ?)", {_id, _userID});
}

std::map<int, int> Workshops::RoomAssignments(int _id) {
  std::map<int, int> rooms;
  db.ForEach(
      "SELECT user_id, room_id FROM workshop_members WHERE workshop_id = ? AND room_id NOT NULL",
      {_id}, [&](Row& _row) {
        // Read in a statement of its own because columns come in order. In rooms[_row.Int()] =
        // _row.Int() the right side would run first and take the user id for the room.
        const int userID = _row.Int();
        rooms[userID] = _row.Int();
      });
  return rooms;
}

void Workshops::AssignRoom(int _id, int _userID, std::optional<int> _instanceID) {
  // No instance is passed as 0 and stored as NULL, which RoomAssignments skips. So 0 can't stand
  // for a real instance.
  db.Execute(
      "UPDATE workshop_members SET room_id = NULLIF(?, 0) WHERE workshop_id = ? AND user_id = ?",
      {_instanceID.value_or(0), _id, _userID});
}

std::vector<int> Workshops::Breakouts(int _id) {
  return db.All(
      "SELECT instance_id FROM workshop_breakouts JOIN instances ON instances.id = instance_id"
      " JOIN puzzles ON puzzles.id = puzzle_id"
      " WHERE workshop_id = ? AND NOT removed ORDER BY workshop_breakouts.rowid",
      {_id}, &Row::Int);
}

bool Workshops::HasBreakout(int _id, int _instanceID) {
  // Looks only at the link, so it is also true for a breakout that Breakouts leaves out because
  // its picture was removed.
  return db.Exists("SELECT 1 FROM workshop_breakouts WHERE workshop_id = ? AND instance_id = ?",
                   {_id, _instanceID});
}

void Workshops::AddBreakout(int _id, int _instanceID) {
  db.Execute("INSERT INTO workshop_breakouts (workshop_id, instance_id) VALUES (?, ?)",
             {_id, _instanceID});
}

void Workshops::RemoveBreakout(int _id, int _instanceID) {
  db.Execute("DELETE FROM workshop_breakouts WHERE workshop_id = ? AND instance_id = ?",
             {_id, _instanceID});
}

std::vector<std::string> Workshops::ImageUrls(int _id) {
  return db.All("SELECT url FROM workshop_images WHERE workshop_id = ? ORDER BY position", {_id},
                &Row::Text);
}

void Workshops::SetImageUrls(int _id, const std::vector<std::string>& _urls) {
  // Replaces the whole list: three addresses get the positions 0, 1 and 2, and an empty list just
  // clears it. The old rows go first, so old and new positions never mix.
  db.Execute("DELETE FROM workshop_images WHERE workshop_id = ?", {_id});
  int position = 0;
  for (const std::string& url : _urls) {
    db.Execute("INSERT INTO workshop_images (workshop_id, position, url) VALUES (?, ?, ?)",
               {_id, position++, url});
  }
}

Workshops::PictureUse Workshops::PicturesOf(int _ownerID) {
  // A sum over no rows is NULL in SQL, so coalesce makes it 0 for a user without pictures.
  return db
      .One("SELECT count(*), coalesce(sum(bytes), 0) FROM workshop_pictures WHERE owner_id = ?",
           {_ownerID},
           [](Row& _row) { return PictureUse{.count = _row.Int(), .bytes = _row.Time()}; })
      .value_or(PictureUse{});
}

void Workshops::AddPicture(int _id, int _ownerID, std::string_view _path, std::int64_t _bytes) {
  db.Execute(
      "INSERT INTO workshop_pictures (path, owner_id, workshop_id, bytes) VALUES (?, ?, ?, ?)",
      {_path, _ownerID, _id, _bytes});
}

bool Workshops::RemovePicture(int _id, std::string_view _path) {
  // The workshop is part of the condition, so one workshop can't drop another's picture by naming
  // its path.
  return db.Execute("DELETE FROM workshop_pictures WHERE path = ? AND workshop_id = ?",
                    {_path, _id}) > 0;
}

}  // namespace piecemeal::server

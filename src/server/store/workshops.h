#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/store/records.h"

namespace piecemeal::server {

/// The workshops with their members, breakouts and lobby pictures. Lists keep the order of adding.
class Workshops {
 public:
  explicit Workshops(Database& _db) : db(_db) {}

  std::optional<Workshop> Find(int _id);
  std::optional<Workshop> FindByCode(std::string_view _joinCode);

  /// The workshops that a user hosts or has joined, newest first.
  std::vector<Workshop> Of(int _userID);

  /// The host is its first member.
  Workshop Create(int _hostID, std::string _title, UnixTime _now);

  /// Stores the title, the shown picture and whether the rooms are open.
  void Update(const Workshop& _workshop);

  /// Gives the workshop a new code and returns it; the old one leads nowhere.
  std::string ResetJoinCode(int _id);

  std::vector<int> Members(int _id);
  bool IsMember(int _id, int _userID);
  void AddMember(int _id, int _userID);

  /// The breakout of each member who has one, by user id.
  std::map<int, int> RoomAssignments(int _id);
  void AssignRoom(int _id, int _userID, std::optional<int> _instanceID);

  /// Instance ids. Those whose picture was deleted cannot be played and are left out.
  std::vector<int> Breakouts(int _id);
  bool HasBreakout(int _id, int _instanceID);
  void AddBreakout(int _id, int _instanceID);
  void RemoveBreakout(int _id, int _instanceID);

  std::vector<std::string> ImageUrls(int _id);
  void SetImageUrls(int _id, const std::vector<std::string>& _urls);

  /// The pictures that a user uploaded for workshops, and the bytes that they take up.
  struct PictureUse {
    int count = 0;
    std::int64_t bytes = 0;
  };
  PictureUse PicturesOf(int _ownerID);
  /// `_path` is the picture's under the base URL.
  void AddPicture(int _id, int _ownerID, std::string_view _path, std::int64_t _bytes);
  /// Forgets a picture uploaded for this workshop. False for any other path.
  bool RemovePicture(int _id, std::string_view _path);

 private:
  Database& db;
};

}  // namespace piecemeal::server

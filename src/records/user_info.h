#pragma once

#include <QString>
#include <vector>

namespace piecemeal {

/// One row of a roster or a list of friends.
struct UserInfo {
  int id = 0;
  QString username;
  bool online = false;
};

/// The first row with that id, or null.
const UserInfo* GetUserInfo(int _userID, const std::vector<UserInfo>& _list);

/// A name's initials, for small name tags: "JohnSmith" gives "JS", "Guest 4821" gives "G4821".
QString GetAbbreviation(const QString& _name);

}  // namespace piecemeal

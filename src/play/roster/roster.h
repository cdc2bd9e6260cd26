#pragma once

#include <QObject>
#include <vector>

#include "records/user_info.h"

namespace piecemeal {

class CurrentPuzzle;
class Json;
class PlayerList;
struct Shell;

/// Who is at the table now, the local user included, as the game server last told it.
class Roster : public QObject {
  Q_OBJECT

 public:
  Roster(Shell& _shell, CurrentPuzzle& _current, PlayerList& _playerList);

  /// Ordered by name. Leaving a puzzle does not empty it; the next attempt to join one does.
  const std::vector<UserInfo>& Members() const { return member_info_list; }
  int Count() const { return static_cast<int>(member_info_list.size()); }
  bool HasCompany() const { return Count() > 1; }
  bool UserIsOnline(int _userID) const { return GetUserInfo(_userID, member_info_list) != nullptr; }
  /// The game server has told this roster over the link that is open now, so the user holds a seat
  /// on it. A new link holds none until the game has been joined again.
  bool SeatedOnThisLink() const;

  void Clear();

 signals:
  /// The open instance's players and invitations are up to date by now, and so are the name tags.
  void Changed();
  /// Before `Changed`, for telling them what they could not know. To a player who has just joined,
  /// everybody is a newcomer, even that player.
  void NewcomerArrived(int _userID);

 private:
  void MembersEventReceived(const Json& _eventNode);
  void EnrolMembers();
  void GreetNewcomers(const std::vector<UserInfo>& _previous);
  void NoteLeaver(const std::vector<UserInfo>& _previous);
  void Announce(const QString& _term, const UserInfo& _user);

  Shell& shell;
  CurrentPuzzle& current;
  PlayerList& playerList;
  std::vector<UserInfo>& member_info_list;
  /// Of the link that brought the last roster.
  int rosterConnection = 0;
};

}  // namespace piecemeal

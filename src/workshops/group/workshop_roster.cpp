/*
 * Processes the game server's list of who is in the group. Each event replaces the shared member
 * list as a whole, and the previous list is kept just long enough to find out who came, who left
 * and who is back from a puzzle. Name tags, voice and raised hands follow last, once the new list
 * is complete.
 */
#include "workshops/group/workshop_roster.h"

#include <algorithm>

#include "base/json.h"
#include "base/log.h"
#include "play/play.h"
#include "records/registry.h"
#include "shell/notification.h"
#include "shell/state/account.h"

namespace piecemeal {

namespace {

// Compares by ID and keeps the order of the second list. The order of the arguments sets the
// direction: previous list first finds newcomers, new list first finds leavers.
std::vector<int> MissingFrom(const std::vector<UserInfo>& _list,
                             const std::vector<UserInfo>& _users) {
  std::vector<int> ids;
  for (const UserInfo& user : _users) {
    if (!GetUserInfo(user.id, _list)) ids.push_back(user.id);
  }
  return ids;
}

}  // namespace

void WorkshopRoster::GroupMembersEventReceived(const Json& _eventNode) {
  std::vector<UserInfo>& members = shell.current.workshop_member_info_list;
  const std::vector<UserInfo> previous = std::exchange(members, {});
  for (const Json& member : _eventNode["members"].Items()) members.push_back(RecordMember(member));

  if (shell.current.workshop) {
    NoticeChanges(previous, members);
    GreetAfterBreakouts(previous, members);
  }
  emit changed();
  play.workshopPlayerList.Populate(members);
  play.voice.UpdateChatState();
  play.floor.UpdateHandRaisedState();
}

UserInfo WorkshopRoster::RecordMember(const Json& _member) {
  // The flag is inverted: a member who is in a game counts as not online, so online means present
  // in the lobby.
  UserInfo user{_member["id"].Int(), _member["username"].Text(), !_member["in_game"].Bool()};
  Log::Verbose("Workshop member User {}: '{}', in_game: {}", user.id, user.username,
               user.online ? "False" : "True");
  shell.registry.usernameMap[user.id] = user.username;

  const WorkshopRef& workshop = shell.current.workshop;
  // The workshop's own member list only grows here. Someone who drops out of the group remains a
  // member, and the count keeps a repeated event from adding an ID twice.
  if (workshop && std::ranges::count(workshop->members, user.id) == 0)
    workshop->members.push_back(user.id);
  return user;
}

void WorkshopRoster::NoticeChanges(const std::vector<UserInfo>& _previous,
                                   const std::vector<UserInfo>& _members) {
  // Going from 3 to 4 members greets the newcomer and shows a notice; going from 3 to 6 greets all
  // three without one.
  if (_members.size() > _previous.size()) {
    const std::vector<int> newcomers = MissingFrom(_previous, _members);
    for (const int id : newcomers) play.floor.Greet(id);
    // The first list after joining is all newcomers, and no news.
    if (!_previous.empty() && _members.size() == _previous.size() + 1 && !newcomers.empty())
      ShowNotice("Messages/username_joined", newcomers.front());
  } else if (_members.size() + 1 == _previous.size()) {
    const std::vector<int> leavers = MissingFrom(_members, _previous);
    if (!leavers.empty()) ShowNotice("Messages/username_left", leavers.front());
  }
}

void WorkshopRoster::GreetAfterBreakouts(const std::vector<UserInfo>& _previous,
                                         const std::vector<UserInfo>& _members) {
  const int self = shell.account.userID;
  const auto wasAway = [&](int _userID) {
    const auto user = GetUserInfo(_userID, _previous);
    return user && !user->online;
  };
  // A user who is still at a puzzle greets nobody; their turn comes with the list that shows them
  // back.
  if (const auto user = GetUserInfo(self, _members); !user || !user->online) return;
  for (const UserInfo& member : _members) {
    // If the user was the one away, everybody else in the lobby is greeted; otherwise only those
    // who have just returned. Someone absent from the previous list does not count as having been
    // away.
    if (member.online && member.id != self && (wasAway(member.id) || wasAway(self)))
      play.floor.Greet(member.id);
  }
}

void WorkshopRoster::ShowNotice(const QString& _term, int _userID) {
  shell.notification.ShowNotification(
      shell.Translate(_term, {{"username", shell.registry.GetUsername(_userID)}}));
}

}  // namespace piecemeal

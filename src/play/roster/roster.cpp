/*
 * Replaces the member list whole with what a "members" event brings, then compares it with the
 * list before to find who came and who left. The list itself lives in the shell's shared state,
 * and this class works on it through a reference. Members are entered in the open instance both
 * when a roster arrives and when a puzzle opens, so either may come first.
 */
#include "play/roster/roster.h"

#include <algorithm>

#include "link/handle_input_events.h"
#include "link/network.h"
#include "play/roster/player_list.h"
#include "play/session/current_puzzle.h"
#include "records/registry.h"
#include "shell/notification.h"

namespace piecemeal {

namespace {

// Compares by id alone, so a user whose name has changed still counts as the same one.
std::vector<UserInfo> Without(std::vector<UserInfo> _users, const std::vector<UserInfo>& _others) {
  std::erase_if(_users, [&](const UserInfo& _user) { return GetUserInfo(_user.id, _others); });
  return _users;
}

}  // namespace

Roster::Roster(Shell& _shell, CurrentPuzzle& _current, PlayerList& _playerList)
    : shell(_shell),
      current(_current),
      playerList(_playerList),
      member_info_list(_shell.current.member_info_list) {
  shell.events.On("members", this, &Roster::MembersEventReceived);
  // The first roster arrives before the puzzle is open.
  connect(&current, &CurrentPuzzle::Opened, this, &Roster::EnrolMembers);
}

void Roster::Clear() {
  member_info_list.clear();
  playerList.Populate(member_info_list);
  emit Changed();
}

bool Roster::SeatedOnThisLink() const {
  return shell.network.SocketReady() && shell.network.ConnectionNumber() == rosterConnection;
}

void Roster::MembersEventReceived(const Json& _eventNode) {
  rosterConnection = shell.network.ConnectionNumber();
  const std::vector<UserInfo> previous = std::exchange(member_info_list, {});
  for (const Json& item : _eventNode["members"].Items()) {
    const UserInfo member{item["id"].Int(), item["username"].Text(), true};
    member_info_list.push_back(member);
    shell.registry.usernameMap[member.id] = member.username;
  }
  EnrolMembers();
  current.attempt.membersReceived = true;

  // Growth from 1 to 3 is one call with two newcomers. A fall from 4 to 2 goes unannounced, and so
  // does one player taking another's place, as the size stays the same.
  if (member_info_list.size() > previous.size()) GreetNewcomers(previous);
  if (member_info_list.size() + 1 == previous.size()) NoteLeaver(previous);
  playerList.Populate(member_info_list);
  emit Changed();
}

void Roster::EnrolMembers() {
  const InstanceRef& instance = current.Instance();
  if (!instance) return;
  for (const UserInfo& member : member_info_list) {
    // The same members pass here again on later rosters, so an id is added just when it is not
    // there yet.
    if (std::ranges::count(instance->players, member.id) == 0)
      instance->players.push_back(member.id);
    std::erase(instance->invited, member.id);
  }
}

void Roster::GreetNewcomers(const std::vector<UserInfo>& _previous) {
  const std::vector<UserInfo> newcomers = Without(member_info_list, _previous);
  for (const UserInfo& newcomer : newcomers) emit NewcomerArrived(newcomer.id);
  // Someone who joins two others goes from 0 to 3 members and gets no notice. Someone who sits
  // down alone goes from 0 to 1, which HasCompany stops.
  if (HasCompany() && member_info_list.size() == _previous.size() + 1 && !newcomers.empty()) {
    Announce("Messages/username_joined", newcomers.front());
  }
}

void Roster::NoteLeaver(const std::vector<UserInfo>& _previous) {
  const std::vector<UserInfo> leavers = Without(_previous, member_info_list);
  if (!leavers.empty()) Announce("Messages/username_left", leavers.front());
}

void Roster::Announce(const QString& _term, const UserInfo& _user) {
  shell.notification.ShowNotification(shell.Translate(_term, {{"username", _user.username}}));
}

}  // namespace piecemeal

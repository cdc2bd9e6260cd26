#pragma once

#include <QObject>
#include <vector>

#include "records/user_info.h"

namespace piecemeal {

class Json;
class Play;
struct Shell;

/// Keeps `Current::workshop_member_info_list`, the lobby's name tags and the voice channel in step
/// with the workshop's group, and tells the user who comes and goes.
class WorkshopRoster : public QObject {
  Q_OBJECT

 public:
  WorkshopRoster(Shell& _shell, Play& _play) : shell(_shell), play(_play) {}

  void GroupMembersEventReceived(const Json& _eventNode);

 signals:
  /// The list is still in the game server's order; the name tags sort it afterwards.
  void changed();

 private:
  UserInfo RecordMember(const Json& _member);
  void NoticeChanges(const std::vector<UserInfo>& _previous, const std::vector<UserInfo>& _members);
  /// What is done with microphone and hand at a table is announced only there, so those who meet
  /// again in the lobby tell each other how they stand.
  void GreetAfterBreakouts(const std::vector<UserInfo>& _previous,
                           const std::vector<UserInfo>& _members);
  void ShowNotice(const QString& _term, int _userID);

  Shell& shell;
  Play& play;
};

}  // namespace piecemeal

#pragma once

#include <QObject>
#include <optional>

#include "base/task.h"
#include "play/session/join_attempt.h"
#include "records/workshop_info.h"

namespace piecemeal {

class Play;
struct Shell;

/// The way into a workshop and out again: its record from the web service, then its group on the
/// game server. Every operation returns at once and reports its own failures.
class WorkshopMembership : public QObject {
  Q_OBJECT

 public:
  WorkshopMembership(Shell& _shell, Play& _play);

  void JoinWorkshopByCode(const QString& _code);
  /// For a workshop that the user has been in before.
  void EnterWorkshop(int _workshopID);
  /// Makes it the current workshop, in place of any open puzzle or workshop, and joins its group.
  void JoinWorkshop(const WorkshopRef& _workshop);

  /// Leaves the workshop, if there is one, and goes home.
  void ExitWorkshop();
  /// The same for a user who is already on their way to some page.
  void LeaveWorkshop();

  /// The game server has listed the group, which is what a join waits for.
  void MembersReceived();

 signals:
  /// The web service has taken the user in. The group is yet to be joined.
  void admitted(const piecemeal::WorkshopInfo& _workshop);
  /// The user is in the group, and the lobby is to be set up.
  void entered();
  /// There is no current workshop any more.
  void left();

 private:
  Task JoinWorkshopByCode_Coroutine(QString _code);
  Task EnterWorkshop_Coroutine(int _workshopID);
  Task JoinGroup_Coroutine(WorkshopRef _workshop);
  void ShowLobby();
  void SendGroupCommand(std::string_view _command, bool _expectResponse);

  Shell& shell;
  Play& play;
  JoinAttempt& attempt;
  /// Of the latest group join.
  std::optional<JoinAttempt::Ticket> ticket;
  TaskScope tasks;
};

}  // namespace piecemeal

#pragma once

#include <QObject>
#include <QString>

#include "base/json.h"
#include "records/puzzle_instance_info.h"

namespace piecemeal {

/// How a lower floor reaches a higher one. Anyone may emit these; app/features/ connects each to
/// the operation that it asks for. Delivery is immediate, like a call.
class News : public QObject {
  Q_OBJECT

 signals:
  // A successful connect emits these five, in this order.
  /// For keys that the shell itself does not read.
  void connectReplyRead(const piecemeal::Json& _reply);
  /// Also after a change of name: every name field shows the account's name again.
  void displayUsername();
  /// Also after a change of language: every list of puzzles, invitations and workshops is rebuilt.
  void populateUI();
  void connected();
  /// An attempt failed, or the app is too old for the server.
  void connectFailed();

  /// The system is going to sleep, and is back. By then a stale puzzle or workshop has been left.
  void paused();
  void resumed();

  void joinPuzzleRequested(int _instanceID);
  void exitPuzzleRequested();
  void enterWorkshopRequested(int _workshopID);
  void exitWorkshopRequested();
  void startPageOpened(int _puzzleID);
  void openPuzzlesPageOpened();
  /// The name has passed `ApplyUsernameRules`.
  void changeUsernameRequested(const QString& _username);
  /// The user has confirmed it.
  void removeFriendRequested(int _userID);

  /// The name tags in the rosters follow this.
  void userRenamed(int _userID, const QString& _username);
  /// The user has passed the tutorial's last step.
  void tutorialCompleted();

  // What has become of one of the user's own instances.
  void puzzlePlayed(const piecemeal::InstanceRef& _instance);
  void puzzleFinished(const piecemeal::InstanceRef& _instance);
  void instanceUpdated(const piecemeal::InstanceRef& _instance);
  void instanceRemoved(int _instanceID);
};

}  // namespace piecemeal

#pragma once

#include "friends/friend_name_list.h"
#include "records/puzzle_instance_info.h"
#include "shell/page.h"
#include "shell/requestor.h"

namespace piecemeal {

class Json;
class PlayerRemoval;
struct Reply;

/// Who takes part in the open puzzle, its join code, and the host's ways to invite more people.
class FriendsPage : public Page, public RequestorListener {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("")
  Q_PROPERTY(piecemeal::RowList* playingContent READ PlayingRows CONSTANT)
  Q_PROPERTY(piecemeal::RowList* friendsContent READ FriendRows CONSTANT)
  Q_PROPERTY(int numberPlaying READ NumberPlaying NOTIFY changed)
  Q_PROPERTY(bool invitePanel READ UserIsHost NOTIFY changed)
  Q_PROPERTY(QString joinCodeText MEMBER joinCodeText NOTIFY changed)
  Q_PROPERTY(QString usernameInput MEMBER usernameInput NOTIFY changed)
  Q_PROPERTY(QString emailInput MEMBER emailInput NOTIFY changed)

 public:
  enum RequestorTasks { REMOVE_INVITATION };

  FriendsPage(Shell& _shell, PlayerRemoval& _removal);

  /// When a puzzle is opened, and whenever its players change.
  void Initialize();

  Q_INVOKABLE void OnClick_InviteByUsername();
  Q_INVOKABLE void OnClick_InviteByEmail();
  Q_INVOKABLE void OnClick_CopyCode();
  void OnClick_Back() override;
  void RequestorResponse(int _task, int _data, RequestorButton _result) override;

  void TargetInvitationSentEventReceived(const Json& _eventNode);
  void TargetInvitationCancelledEventReceived(const Json& _eventNode);

  RowModel<FriendName>* PlayingRows() { return &playingContent.rows; }
  RowModel<FriendName>* FriendRows() { return &friendsContent.rows; }
  int NumberPlaying() const;
  bool UserIsHost() const;

  QString joinCodeText;
  QString usernameInput;
  QString emailInput;

 signals:
  void changed();

 private:
  void InitPlayersList();
  void InitFriendsList();
  void FriendAdded(int _userID, const QString& _username);
  void OnClick_Remove(int _userID, const QString& _username);

  Task InviteByUsername_Coroutine(QString _username);
  Task InviteByEmail_Coroutine(QString _email);
  Task InviteFriend_Coroutine(int _userID);
  Task CancelInvitation_Coroutine(int _userID);
  /// Records the invitation that `_reply` confirms, and tells everyone whom it concerns.
  void UserInvited(const InstanceRef& _instance, const Reply& _reply);

  void AddInvited(PuzzleInstanceInfo& _instance, int _userID, const QString& _username);
  /// The open instance, if that is the one which the event names.
  InstanceRef InstanceOfEvent(const Json& _eventNode) const;

  PlayerRemoval& removal;
  FriendNameList playingContent;
  FriendNameList friendsContent;
  /// An invitation is seen through even when the host goes straight back to the table.
  TaskScope requests;
};

}  // namespace piecemeal

#pragma once

#include <QObject>
#include <QString>

#include <QtQml/qqmlregistration.h>

namespace piecemeal {

/// Whom a row stands for, and what may be done about them.
struct UserEntry {
  /// `Playing` and `Invited` are the two kinds of row in a list of players.
  enum class Type { Playing, Invited, Friend };

  Type type = Type::Friend;
  int userID = 0;
  QString username;
  bool host = false;
  bool allowInvite = false;
  bool allowRemove = false;
};

/// One row of a list of players or of friends.
class FriendName : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("")
  Q_PROPERTY(QString username READ Username CONSTANT)
  Q_PROPERTY(bool host READ IsHost CONSTANT)
  Q_PROPERTY(bool invited READ IsInvited CONSTANT)
  Q_PROPERTY(bool allowInvite READ AllowsInvite CONSTANT)
  Q_PROPERTY(bool allowRemove READ AllowsRemove CONSTANT)

 public:
  explicit FriendName(UserEntry _entry) : entry(std::move(_entry)) {}

  Q_INVOKABLE void OnClick_Invite() { emit inviteClicked(entry.userID); }
  Q_INVOKABLE void OnClick_Remove() { emit removeClicked(entry.userID, entry.username); }

  QString Username() const { return entry.username; }
  bool IsHost() const { return entry.host; }
  bool IsInvited() const { return entry.type == UserEntry::Type::Invited; }
  bool AllowsInvite() const { return entry.allowInvite; }
  bool AllowsRemove() const { return entry.allowRemove; }

  const UserEntry entry;

 signals:
  void inviteClicked(int _userID);
  void removeClicked(int _userID, const QString& _username);
};

}  // namespace piecemeal

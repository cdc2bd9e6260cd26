#pragma once

#include <QObject>
#include <QPointF>
#include <QVariantList>
#include <memory>
#include <vector>

#include <QtQml/qqmlregistration.h>

#include "play/roster/player_name.h"
#include "records/user_info.h"

namespace piecemeal {

struct Shell;

/// The name tags of the other players, in centred rows: one list over the table, and one in the
/// workshop lobby. `PlayerListView` reports the widths, and the list places the tags.
class PlayerList : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("")
  Q_PROPERTY(QVariantList tags READ TagList NOTIFY TagsChanged)
  Q_PROPERTY(double width READ Width WRITE SetWidth NOTIFY LaidOut)
  Q_PROPERTY(double height READ Height NOTIFY LaidOut)

 public:
  static constexpr double NAME_SPACING = 6;
  static constexpr double TOP_MARGIN = 5;
  static constexpr double ROW_HEIGHT = 38;
  /// Beyond this many tags, and on any screen that is taller than wide, they show initials.
  static constexpr std::size_t MAX_FULL_NAMES = 12;

  explicit PlayerList(Shell& _shell);

  /// Shows everybody but the local user and those who are not online, and leaves the list sorted by
  /// name. A tag lasts for as long as its user stays.
  void Populate(std::vector<UserInfo>& _membersList);

  /// These do nothing for a user without a tag.
  void UpdateUserState(int _userId);
  void DisplayVolume(int _userID, double _volume);
  void SetUsername(int _userId, const QString& _username);

  /// These two change the `UserFlags` of everybody who has a tag.
  void SetAllMuteStates(bool _muted);
  void SetAllHandRaisedStates(bool _handRaised);

  const std::vector<std::unique_ptr<PlayerName>>& Tags() const { return playerNames; }
  PlayerName* TagOf(int _userID) const;

  double Width() const { return width; }
  void SetWidth(double _width);
  double Height() const { return height; }

 signals:
  /// For the player menu. `_topCentre` is in window pixels from the top left.
  void TagClicked(int _userID, QPointF _topCentre);
  void TagsChanged();
  void LaidOut();

 private:
  std::unique_ptr<PlayerName> MakeTag(const UserInfo& _member);
  QVariantList TagList() const;
  void ChooseNameLength();
  void Layout();

  Shell& shell;
  std::vector<std::unique_ptr<PlayerName>> playerNames;
  double width = 0;
  double height = 0;
};

}  // namespace piecemeal

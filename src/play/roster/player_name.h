#pragma once

#include <QColor>
#include <QObject>
#include <QPointF>
#include <QString>

#include <QtQml/qqmlregistration.h>

#include "base/task.h"

namespace piecemeal {

struct UserFlags;

/// One name tag of a `PlayerList`: a name or its initials, four state icons, and a background that
/// brightens while that player speaks.
class PlayerName : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("")
  Q_PROPERTY(QString username READ Username NOTIFY TextChanged)
  Q_PROPERTY(QString nameText READ NameText NOTIFY TextChanged)
  Q_PROPERTY(bool handRaised READ ShowsHandRaised NOTIFY IconsChanged)
  Q_PROPERTY(bool muted READ ShowsMuted NOTIFY IconsChanged)
  Q_PROPERTY(bool localMuted READ ShowsLocalMuted NOTIFY IconsChanged)
  Q_PROPERTY(bool ignored READ ShowsIgnored NOTIFY IconsChanged)
  Q_PROPERTY(QColor background READ Background NOTIFY BackgroundChanged)
  /// Measured by the view. The list answers with the position.
  Q_PROPERTY(double preferredWidth MEMBER preferredWidth NOTIFY PreferredWidthChanged)
  Q_PROPERTY(QPointF position READ Position NOTIFY PositionChanged)

 public:
  static constexpr double TEMP_FULL_LENGTH_DURATION = 5;
  static constexpr int NUM_COLOR_STEPS = 20;

  PlayerName(int _userId, QString _username, const UserFlags& _states, Scheduler& _scheduler);

  int UserId() const { return userId; }
  const QString& Username() const { return username; }
  void SetUsername(const QString& _username);

  /// Whether the tag makes do with initials, except for a while after a tap.
  void Layout(bool _shorten);
  QString NameText() const;

  void UpdateUserState();
  bool ShowsHandRaised() const { return handRaised; }
  bool ShowsMuted() const { return muted; }
  bool ShowsLocalMuted() const { return localMuted; }
  bool ShowsIgnored() const { return ignored; }

  /// From 0 to 1.
  void DisplayVolume(double _volume);
  QColor Background() const;

  double PreferredWidth() const { return preferredWidth; }
  /// Of its top-left corner, from the list's.
  QPointF Position() const { return position; }
  void SetPosition(QPointF _position);

  /// `_topCentre` is the middle of the tag's top edge, in window pixels from the top left.
  Q_INVOKABLE void OnClick(QPointF _topCentre);

 signals:
  void TextChanged();
  void IconsChanged();
  void BackgroundChanged();
  void PreferredWidthChanged();
  void PositionChanged();
  void Clicked(int _userID, QPointF _topCentre);

 private:
  Task TempShowFullLength();

  const int userId;
  QString username;
  const UserFlags& states;
  bool shorten = false;
  bool tempFullLength = false;
  bool handRaised = false;
  bool muted = false;
  bool localMuted = false;
  bool ignored = false;
  int colorStep = 0;
  double preferredWidth = 0;
  QPointF position;
  TaskScope tasks;
};

}  // namespace piecemeal

#pragma once

#include <QObject>

#include <QtQml/qqmlregistration.h>

#include "records/puzzle_instance_info.h"
#include "shell/picture_slot.h"

namespace piecemeal {

struct Shell;

/// What the rows of candidates and of breakouts have in common: an instance's thumbnail, a title
/// and three lines of text.
class BreakoutEntry : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("")
  Q_PROPERTY(int instanceID MEMBER instanceID CONSTANT)
  Q_PROPERTY(piecemeal::PictureSlot* thumbnail READ Thumbnail CONSTANT)
  Q_PROPERTY(QString titleText MEMBER titleText NOTIFY changed)
  Q_PROPERTY(QString textLine1 MEMBER textLine1 NOTIFY changed)
  Q_PROPERTY(QString textLine2 MEMBER textLine2 NOTIFY changed)
  Q_PROPERTY(QString textLine3 MEMBER textLine3 NOTIFY changed)

 public:
  PictureSlot* Thumbnail() { return &thumbnail; }

  const int instanceID;
  QString titleText;
  QString textLine1;
  QString textLine2;
  QString textLine3;

 signals:
  void changed();

 protected:
  BreakoutEntry(Shell& _shell, InstanceRef _instanceInfo);

  QString PuzzleTitle() const;
  QString NumPiecesText() const;
  /// From 0 to 1, whatever a player has reported.
  float PlacedShare() const;
  QString Percent() const;

  Shell& shell;
  const InstanceRef instanceInfo;

 private:
  PictureSlot thumbnail;
};

/// One of the host's own puzzles, which could become a breakout.
class BreakoutCandidateEntry : public BreakoutEntry {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("")

 public:
  BreakoutCandidateEntry(Shell& _shell, InstanceRef _instanceInfo);

  void UpdateInfo();
};

/// A breakout. Its third line is styled text.
class BreakoutPuzzleEntry : public BreakoutEntry {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("")
  Q_PROPERTY(bool selected MEMBER selected NOTIFY changed)
  Q_PROPERTY(float progress READ PlacedShare NOTIFY changed)

 public:
  struct Attendance {
    int playing = 0;
    int assigned = 0;
  };

  BreakoutPuzzleEntry(Shell& _shell, InstanceRef _instanceInfo)
      : BreakoutEntry(_shell, std::move(_instanceInfo)) {}

  /// `_number` counts from 1.
  void UpdateInfo(int _number, Attendance _attendance);
  void SetSelected(bool _selected);

  /// It takes part in the random assignment.
  bool selected = false;
};

/// A member other than the host, with the dropdown of their breakout.
class WorkshopMemberEntry : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("")
  Q_PROPERTY(int userID MEMBER userID CONSTANT)
  Q_PROPERTY(QString username MEMBER username NOTIFY changed)
  Q_PROPERTY(QString usernameText MEMBER usernameText NOTIFY changed)
  Q_PROPERTY(int option MEMBER option NOTIFY changed)

 public:
  WorkshopMemberEntry(Shell& _shell, int _userID) : userID(_userID), shell(_shell) {}

  void UpdateInfo(bool _inPuzzle);
  void SetOption(int _option);

  const int userID;
  bool inPuzzle = false;
  QString username;
  /// The name, and a note while the member is at a puzzle.
  QString usernameText;
  /// The number of the breakout that the dropdown shows; 0 for none.
  int option = 0;

 signals:
  void changed();

 private:
  Shell& shell;
};

}  // namespace piecemeal

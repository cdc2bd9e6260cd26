#pragma once

#include <QPointF>

#include "play/voice/floor_control.h"
#include "shell/gui_transition.h"
#include "shell/layer.h"

namespace piecemeal {

class PlayerRemoval;

/// The menu that a tap on a name tag opens. What it offers depends on the user's rights at the
/// moment of opening.
class CtxtMenu : public Layer {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("")
  Q_PROPERTY(piecemeal::GUITransition* transition READ Transition CONSTANT)
  Q_PROPERTY(QString nameText READ NameText NOTIFY opened)
  Q_PROPERTY(QPointF topCentre READ TopCentre NOTIFY opened)
  Q_PROPERTY(int entries READ Entries NOTIFY opened)

 public:
  enum Entry {
    Mute = 1 << 0,  ///< For this user only, like `UnMute`.
    UnMute = 1 << 1,
    MuteToAll = 1 << 2,  ///< That player, for everybody, like `UnmuteToAll`.
    UnmuteToAll = 1 << 3,
    MuteAll = 1 << 4,
    UnmuteAll = 1 << 5,
    LowerHand = 1 << 6,
    LowerAllHands = 1 << 7,
    Block = 1 << 8,
    Friend = 1 << 9,
  };
  Q_ENUM(Entry)

  /// From the top of the tapped tag to the top of the menu.
  static constexpr double DROP = 40;

  CtxtMenu(Shell& _shell, VoiceChat& _voice, FloorControl& _floor, PlayerRemoval& _removal);

  /// `_screenPoint` is in window pixels from the top left.
  void Activate(int _userID, QPointF _screenPoint);
  Q_INVOKABLE void Deactivate();
  /// Closes the menu and does what the entry says.
  Q_INVOKABLE void OnClick(piecemeal::CtxtMenu::Entry _entry);

  GUITransition* Transition() { return &transition; }
  QString NameText() const { return nameText; }
  QPointF TopCentre() const { return topCentre; }
  /// The bits of those that are shown.
  int Entries() const { return entries; }

 signals:
  void opened();

 private:
  int ChooseEntries() const;
  Task AddFriend(int _userID, QString _username);

  VoiceChat& voice;
  FloorControl& floor;
  PlayerRemoval& removal;
  GUITransition transition;
  bool open = false;
  int userID = -1;
  QString nameText;
  QPointF topCentre;
  int entries = 0;
  /// These outlast the menu's closing.
  TaskScope requests;
};

}  // namespace piecemeal

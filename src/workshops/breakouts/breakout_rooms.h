#pragma once

#include <QObject>

#include <QtQml/qqmlregistration.h>

namespace piecemeal {

class EntryFlows;
class Json;
class WorkshopEditor;
struct Shell;

/// The breakouts while they run: the host opens and closes them for everybody, members go in and
/// are called back, and their progress is reported to the host.
class BreakoutRooms : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("")
  Q_PROPERTY(bool open READ IsOpen NOTIFY changed)
  Q_PROPERTY(bool enterButtonShown READ EnterButtonShown NOTIFY changed)

 public:
  /// A report goes out whenever a multiple of this percentage is reached.
  static constexpr int PROGRESS_REPORT_STEP = 10;

  BreakoutRooms(Shell& _shell, WorkshopEditor& _editor, EntryFlows& _entry)
      : shell(_shell), editor(_editor), entry(_entry) {}

  /// The host's own state changes like everybody's, when the event arrives.
  Q_INVOKABLE void OnClick_OpenCloseButton();
  Q_INVOKABLE void OnClick_EnterBreakout();
  /// Whether or not the breakouts are open.
  void JoinBreakout(int _instanceID);
  /// After each of the user's own drops that placed pieces.
  void ProgressHandler(float _progressBeforeChange, float _progressAfterChange,
                       int _numPiecesPlaced);

  void BreakoutsOpenOrCloseEventReceived(const Json& _eventNode);
  void SetBreakoutPuzzleEventReceived(const Json& _eventNode);
  void PuzzleProgressEventReceived(const Json& _eventNode);

  bool IsOpen() const;
  bool EnterButtonShown() const;

 signals:
  void changed();
  /// An instance's record has a new count of placed pieces.
  void progressReported();

 private:
  int OwnBreakout() const;

  Shell& shell;
  WorkshopEditor& editor;
  EntryFlows& entry;
};

}  // namespace piecemeal

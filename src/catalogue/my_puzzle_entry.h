#pragma once

#include "records/puzzle_instance_info.h"
#include "shell/box_thumbnail.h"

namespace piecemeal {

/// The row of an instance, in every list of them. Make one only for an instance whose puzzle is in
/// the registry.
class MyPuzzleEntry2 : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("")
  Q_PROPERTY(piecemeal::BoxThumbnail* box READ Box CONSTANT)
  Q_PROPERTY(bool isInvitation READ IsInvitation CONSTANT)
  Q_PROPERTY(bool infoLineShown READ InfoLineShown CONSTANT)
  Q_PROPERTY(bool playAgainShown READ PlayAgainShown CONSTANT)
  Q_PROPERTY(QString infoText READ InfoText NOTIFY changed)
  Q_PROPERTY(float progress READ Progress NOTIFY changed)
  Q_PROPERTY(QString progressText READ ProgressText NOTIFY changed)
  Q_PROPERTY(QString numPiecesText READ NumPiecesText NOTIFY changed)
  Q_PROPERTY(int playerCount READ PlayerCount NOTIFY changed)
  Q_PROPERTY(QString playerCountText READ PlayerCountText NOTIFY changed)

 public:
  /// The list that the row stands in, which decides what it shows.
  enum class Kind { InProgress, ByHost, Completed, Open, Invitation };

  MyPuzzleEntry2(Shell& _shell, const PuzzleInstanceInfo& _instanceInfo, Kind _kind);

  /// Shows the record's newer figures.
  void UpdateInfo(const PuzzleInstanceInfo& _instanceInfo);
  void SetPlayerCount(int _playerCount);

  Q_INVOKABLE void OnClick_Play() { emit playClicked(instanceID); }
  Q_INVOKABLE void OnClick_PlayAgain();
  Q_INVOKABLE void OnClick_Delete() { emit deleteClicked(instanceID); }

  BoxThumbnail* Box() { return &box; }
  bool IsInvitation() const { return kind == Kind::Invitation; }
  /// The line with the progress.
  bool InfoLineShown() const { return kind != Kind::ByHost && kind != Kind::Completed; }
  bool PlayAgainShown() const { return kind == Kind::Completed; }
  /// The host's name, or nothing where the row does not show it.
  QString InfoText() const;
  float Progress() const { return progress; }
  QString ProgressText() const;
  QString NumPiecesText() const;
  int PlayerCount() const { return playerCount; }
  QString PlayerCountText() const;

  const int instanceID;

 signals:
  void changed();
  void playClicked(int _instanceID);
  void deleteClicked(int _instanceID);

 private:
  Shell& shell;
  Kind kind;
  int puzzleID;
  int host = 0;
  float progress = 0;
  int playerCount = 0;
  BoxThumbnail box;
};

}  // namespace piecemeal

#pragma once

#include <QSize>
#include <QStringList>
#include <vector>

#include "shell/box_thumbnail.h"
#include "shell/page.h"

namespace piecemeal {

/// What the user chose for a new puzzle.
struct StartChoice {
  int puzzleID = 0;
  /// Pieces across and down.
  QSize size;
  bool rotatePieces = false;
  bool allowAutoSort = false;
  bool showBox = false;
  bool open = false;
  bool openFriendsPage = false;
};

/// Shows one picture of the catalogue, and asks into how many pieces to cut it and by which rules
/// to play.
class StartPage : public Page {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("")
  Q_PROPERTY(piecemeal::BoxThumbnail* box READ Box CONSTANT)
  Q_PROPERTY(QString shortDescription MEMBER shortDescription NOTIFY changed)
  Q_PROPERTY(QString description MEMBER description NOTIFY changed)
  Q_PROPERTY(QStringList num_pieces_options READ NumPiecesOptions NOTIFY optionsChanged)
  Q_PROPERTY(int numPiecesOption READ NumPiecesOption NOTIFY changed)
  Q_PROPERTY(bool rotatePieces MEMBER rotatePieces NOTIFY changed)
  Q_PROPERTY(bool allowAutoSort MEMBER allowAutoSort NOTIFY changed)
  Q_PROPERTY(bool showBox MEMBER showBox NOTIFY changed)
  Q_PROPERTY(bool open MEMBER open NOTIFY changed)
  Q_PROPERTY(bool openToggleShown READ OpenToggleShown NOTIFY changed)

 public:
  explicit StartPage(Shell& _shell);

  /// Fills the page, with the options as the user last played them. An unknown puzzle changes
  /// nothing.
  void Init(int _puzzleID);

  Q_INVOKABLE void OnValueChanged_NumPieces(int _option);
  Q_INVOKABLE void OnClick_StartPuzzle() { RequestStart(false); }
  Q_INVOKABLE void OnClick_StartInvite() { RequestStart(true); }

  BoxThumbnail* Box() { return &box; }
  QStringList NumPiecesOptions() const;
  int NumPiecesOption() const { return numPiecesOption; }
  bool OpenToggleShown() const;

 signals:
  void changed();
  void optionsChanged();
  void startRequested(const piecemeal::StartChoice& _choice);

 private:
  void RequestStart(bool _openFriendsPage);

  int puzzleID = 0;
  BoxThumbnail box;
  QString shortDescription;
  QString description;
  std::vector<QSize> size_options;
  int numPiecesOption = 0;
  bool rotatePieces = false;
  bool allowAutoSort = false;
  bool showBox = false;
  bool open = false;
};

}  // namespace piecemeal

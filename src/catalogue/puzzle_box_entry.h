#pragma once

#include "shell/box_thumbnail.h"

namespace piecemeal {

/// One tile of the library or of the user's own pictures.
class PuzzleBoxEntry : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("")
  Q_PROPERTY(piecemeal::BoxThumbnail* box READ Box CONSTANT)
  Q_PROPERTY(bool deletable READ IsDeletable CONSTANT)

 public:
  PuzzleBoxEntry(Shell& _shell, const PuzzleInfo& _puzzleInfo);

  Q_INVOKABLE void OnClick_Play();
  Q_INVOKABLE void OnClick_Delete() { emit deleteClicked(puzzleID); }

  BoxThumbnail* Box() { return &box; }
  /// The user uploaded this picture.
  bool IsDeletable() const { return deletable; }

  const int puzzleID;

 signals:
  void deleteClicked(int _puzzleID);

 private:
  Shell& shell;
  bool deletable;
  BoxThumbnail box;
};

}  // namespace piecemeal

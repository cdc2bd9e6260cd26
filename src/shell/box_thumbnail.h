#pragma once

#include <QObject>
#include <QSizeF>

#include <QtQml/qqmlregistration.h>

#include "shell/picture_slot.h"

namespace piecemeal {

struct PuzzleInfo;
struct Shell;

/// What is printed on a puzzle's box. `PuzzleBox` draws it.
class BoxThumbnail : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("")
  Q_PROPERTY(QString title READ Title NOTIFY changed)
  /// Styled text, with the artist's name escaped.
  Q_PROPERTY(QString artistText MEMBER artistText NOTIFY changed)
  Q_PROPERTY(QString numPieces READ NumPieces NOTIFY changed)
  /// The picture's width over its height, known before the picture arrives.
  Q_PROPERTY(double aspect MEMBER aspect NOTIFY changed)
  Q_PROPERTY(piecemeal::PictureSlot* thumbnail READ Thumbnail CONSTANT)
  /// The room that the layout gives the picture, before it is fitted to the aspect.
  Q_PROPERTY(QSizeF slotSize READ SlotSize WRITE SetSlotSize NOTIFY changed)

 public:
  explicit BoxThumbnail(Shell& _shell) : shell(_shell) {}

  /// Sets the texts now, and the picture when the cache has it.
  void Init(const PuzzleInfo& _puzzleInfo);
  /// With an empty text the box shows no count.
  void SetNumPieces(const QString& _numPieces);

  QString Title() const { return title; }
  QString NumPieces() const { return numPieces; }
  PictureSlot* Thumbnail() { return &thumbnail; }
  QSizeF SlotSize() const { return slotSize; }
  /// Logs the fitting of the first puzzle that has room since `Init`.
  void SetSlotSize(QSizeF _slotSize);

 signals:
  void changed();

 private:
  Shell& shell;
  QString title;
  QString artistText;
  QString numPieces;
  double aspect = 1;
  QSize puzzleSize;
  QSizeF slotSize;
  bool fittingLogged = false;
  PictureSlot thumbnail;
};

}  // namespace piecemeal

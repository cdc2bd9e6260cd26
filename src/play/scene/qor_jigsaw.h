#pragma once

#include <QObject>
#include <optional>

#include "engine/jigsaw_puzzle.h"
#include "play/scene/sort_menu.h"
#include "play/scene/success_display.h"
#include "play/scene/table_sounds.h"
#include "shell/shell.h"

namespace piecemeal {

struct BoxPrint;
struct PuzzleInfo;

/// The table as the app has it: with its sounds, its sort menu, its printed box and its reward.
/// What other players or the web service must learn of leaves as a signal.
class QorJigsaw : public QObject, public JigsawPuzzle {
  Q_OBJECT

 public:
  enum class SortType { EDGES, COLOR, SECTION };

  QorJigsaw(Shell& _shell, Physics& _physics, Scene& _scene, TableHost& _host);

  /// Builds a table with the picture's proportions.
  void InitializePuzzle(const QImage& _image, glm::ivec2 _size, int _instanceID);
  /// Prints the box, one face a frame.
  void SetupPuzzleBox(const QImage& _image, const QString& _title, glm::ivec2 _size,
                      const PuzzleInfo& _puzzleInfo);
  /// Releases the picture and the box's faces.
  void CleanUpPuzzle();
  bool Solved() const { return board.IsSolved(); }

  // Each gathers pieces at the marker, out of the list or out of all, and closes the sort menu.
  // `_callHandler` is false for a sort that another player made.
  void SortEdges(const std::optional<PieceList>& _pieces, bool _callHandler);
  void SortByColor(const std::optional<PieceList>& _pieces, glm::vec3 _color, bool _callHandler);
  void SortBySection(const std::optional<PieceList>& _pieces, bool _callHandler);
  /// Sends the selection to the marker, as it lies.
  void MoveGroup();
  void CloseSortRequest() { sortMenu.CloseSortRequest(); }

  /// Also while the sounds are switched off: the settings page plays it to let the user choose.
  void PlayCompletionSound();
  void StopCompletionSound() { sounds.StopCompletionSound(); }

  /// Whether the sort menu may open.
  bool allowSort = true;
  SortMenu sortMenu;
  SuccessDisplay successDisplay;

 signals:
  /// The first piece since the build has been picked up.
  void puzzleStarted();
  void pieceActivated(piecemeal::Piece* _piece, bool _mainActivePiece);
  void pieceDropped(piecemeal::Piece* _activePiece, glm::vec3 _dropVelocity, bool _activeIsPiece,
                    const piecemeal::DropResult& _result);
  void piecesSelected();
  /// Before the sort runs, while the selection still stands.
  void sorted(glm::vec3 _position, piecemeal::QorJigsaw::SortType _sortType, glm::vec3 _color);
  /// Before the pieces set off.
  void groupMoved(glm::vec3 _positionDelta, const piecemeal::PieceList& _pieces);
  /// After a local drop that placed pieces. The progress is in percent.
  void progressed(float _progressBeforeChange, float _progressAfterChange, int _numPiecesPlaced);
  void puzzleSolved();

 private:
  void ActivatePieceHandler(Piece& _piece, bool _mainActivePiece) override;
  void DropActivePieceHandler(Piece& _activePiece, glm::vec3 _dropVelocity, bool _activeIsPiece,
                              const DropResult& _result) override;
  void PiecePlacedHandler(Piece& _piece) override;
  void ProgressHandler(float _progressBeforeChange, float _progressAfterChange,
                       int _numPiecesPlaced) override;
  void PiecesSelectedHandler() override;
  void PuzzleSolvedHandler(int _moves, int _seconds) override;
  void SnappedOutsideHandler(Piece& _piece) override;
  void DroppedHandler(Piece& _piece) override;
  void ConnectedHandler(int _totalConnected, int _creditUserID) override;
  void ClickAndHoldHandler(glm::vec2 _screenPoint) override;
  void TapHandler() override;
  void RightTapHandler() override;
  void SampleColorHandler(glm::vec3 _color) override;

  void OfferSortMenu(glm::vec2 _screenPoint);
  void ReportSort(SortType _sortType, glm::vec3 _color = {});
  void PlayAt(const Piece& _piece, TableSounds::Composer _sound);
  void ApplyMatColor();
  Task PrintBox(BoxPrint _print);

  Shell& shell;
  Scene& shown;
  TableSounds sounds;
  bool puzzle_started = false;
  TaskScope printing;
};

}  // namespace piecemeal

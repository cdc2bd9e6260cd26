/*
 * Joins the puzzle engine to the app. The engine calls the overridden handlers, which play sounds,
 * open or close the sort menu, or pass the event on as a signal. Sorts and group moves run the
 * other way: they are announced first and then carried out by the sorter. The box is printed by a
 * task spread over frames, which has to be stopped before its faces are replaced or cleared.
 */
#include "play/scene/qor_jigsaw.h"

#include "platform/platform.h"
#include "play/scene/box_print.h"
#include "play/scene/sound_clips.h"
#include "records/puzzle_info.h"
#include "shell/app_settings.h"
#include "shell/language.h"
#include "shell/navigator.h"
#include "shell/state/current.h"
#include "shell/state/options.h"

namespace piecemeal {
namespace {

/// A moved selection arrives with its lowest piece at this height, just over the mat.
constexpr float GROUP_ARRIVAL_LEVEL = 0.056F;
constexpr auto BOX_ARTICLE_COLOR = "F75600";

}  // namespace

QorJigsaw::QorJigsaw(Shell& _shell, Physics& _physics, Scene& _scene, TableHost& _host)
    : JigsawPuzzle({.scheduler = _shell.scheduler,
                    .input = _shell.platform.input,
                    .device = _shell.platform.device,
                    .physics = _physics,
                    .scene = _scene,
                    .host = _host}),
      sortMenu(*this, _shell.scheduler),
      successDisplay(_scene, _shell.scheduler),
      shell(_shell),
      shown(_scene),
      sounds(_shell.platform.sound, _shell.options),
      printing(_shell.scheduler) {
  // The completion sound does not outlast the page on which it was started.
  connect(&shell.navigator, &Navigator::pageChanged, this, &QorJigsaw::StopCompletionSound);
  connect(&shell.options, &Options::changed, this, &QorJigsaw::ApplyMatColor);
  ApplyMatColor();
}

void QorJigsaw::InitializePuzzle(const QImage& _image, glm::ivec2 _size, int _instanceID) {
  // Lets the next puzzle piece that is picked up announce a start again.
  puzzle_started = false;
  successDisplay.Hide();
  const glm::vec2 pixels(_image.width(), _image.height());
  // The longer side becomes 1, so a picture of 1600x1200 makes a board of 1 by 0.75.
  JigsawPuzzle::InitializePuzzle(_image, _size, pixels / std::max(pixels.x, pixels.y), _instanceID);
  CloseSortRequest();
}

void QorJigsaw::SetupPuzzleBox(const QImage& _image, const QString& _title, glm::ivec2 _size,
                               const PuzzleInfo& _puzzleInfo) {
  const QSize inches = BoxPrint::Inches(_image.size());
  const QString measure = QString("%1x%2").arg(inches.width()).arg(inches.height());
  // A print still under way for the previous picture would otherwise put its sides on the new box.
  printing.StopAll();
  printing.Start(PrintBox({
      .picture = _image,
      .title = _title,
      .artistText = _puzzleInfo.GetArtistText(BOX_ARTICLE_COLOR, shell.settings.defaultArtistName),
      .numPiecesText = QString::number(_size.x * _size.y),
      .piecesText = shell.language.ToLower(shell.Translate("Start Page/pieces")),
      .sizeText = shell.Translate("General/size") + ": " + measure +
                  shell.Translate("General/inches_abbreviation"),
      .brand = shell.Translate("General/app_name"),
      .biography = _puzzleInfo.IsByFeaturedArtist()
                       ? shell.Translate("Puzzle Page/artist_bio", {{"artist", _puzzleInfo.artist}})
                       : QString(),
  }));
}

// The print is taken by value because the task runs on after its caller has returned, and needs a
// copy of its own.
Task QorJigsaw::PrintBox(BoxPrint _print) {
  // Setting the top alone also empties both sides, so an old side is not seen beside the new lid.
  shown.boxFaces = {.top = _print.PrintLid()};
  co_await NextFrame();
  shown.boxFaces.side1 = _print.PrintLongSide();
  co_await NextFrame();
  shown.boxFaces.side2 = _print.PrintShortSide();
}

void QorJigsaw::CleanUpPuzzle() {
  // Stopped before the faces are cleared, or a print in progress would put one back.
  printing.StopAll();
  shown.boxFaces = {};
  successDisplay.Hide();
  JigsawPuzzle::CleanUpPuzzle();
}

void QorJigsaw::SortEdges(const std::optional<PieceList>& _pieces, bool _callHandler) {
  if (_callHandler) ReportSort(SortType::EDGES);
  sorter.SortEdgesToMarker(_pieces);
  CloseSortRequest();
}

void QorJigsaw::SortByColor(const std::optional<PieceList>& _pieces, glm::vec3 _color,
                            bool _callHandler) {
  if (_callHandler) ReportSort(SortType::COLOR, _color);
  sorter.SortColorToMarker(_pieces, _color);
  CloseSortRequest();
}

void QorJigsaw::SortBySection(const std::optional<PieceList>& _pieces, bool _callHandler) {
  if (_callHandler) ReportSort(SortType::SECTION);
  sorter.SortSectionsToMarker(_pieces);
  CloseSortRequest();
}

void QorJigsaw::ReportSort(SortType _sortType, glm::vec3 _color) {
  // Without a marker there is no place to report, so nothing is sent.
  if (const auto position = marker.Position()) emit sorted(*position, _sortType, _color);
}

// Moves the selection as one body, so that the middle of its pivots lands on the marker. With
// pivots at x = 1 and 3 and the marker at 5, both pieces move by 3.
void QorJigsaw::MoveGroup() {
  const std::optional<glm::vec3> target = marker.Position();
  const PieceList pieces = selection.GetSelectedPiecesList();
  // The marker and the selection are read above, before the menu closes, since both are still
  // needed afterwards.
  CloseSortRequest();
  if (!target || pieces.empty()) return;

  glm::vec2 sum{};
  float lowest = grid.Pivot(*pieces.front()).z;
  for (Piece* piece : pieces) {
    const glm::vec3 pivot = grid.Pivot(*piece);
    sum += glm::vec2(pivot);
    lowest = std::min(lowest, pivot.z);
    // On a table without rotation the pieces arrive upright.
    if (!grid.rotatePieces) piece->angle = 0;
  }
  // Pivots at heights 0.01 and 0.03 both rise by 0.046, to 0.056 and 0.076, so pieces that lie on
  // others stay on them.
  const glm::vec3 delta(glm::vec2(*target) - sum / static_cast<float>(pieces.size()),
                        GROUP_ARRIVAL_LEVEL - lowest);
  emit groupMoved(delta, pieces);
  sorter.MoveGroupByDelta(delta, pieces);
}

void QorJigsaw::PlayCompletionSound() {
  const InstanceRef& instance = shell.current.puzzleInstance;
  sounds.PlayCompletionSound(instance ? std::optional(instance->id) : std::nullopt);
}

void QorJigsaw::ActivatePieceHandler(Piece& _piece, bool _mainActivePiece) {
  // The exchange sets the flag and returns its old value, so the signal goes out once per build.
  // Picking up something that is not a puzzle piece leaves the flag alone.
  if (_piece.IsPuzzlePiece() && !std::exchange(puzzle_started, true)) emit puzzleStarted();
  emit pieceActivated(&_piece, _mainActivePiece);
}

void QorJigsaw::DropActivePieceHandler(Piece& _activePiece, glm::vec3 _dropVelocity,
                                       bool _activeIsPiece, const DropResult& _result) {
  emit pieceDropped(&_activePiece, _dropVelocity, _activeIsPiece, _result);
}

void QorJigsaw::PiecePlacedHandler(Piece& _piece) { PlayAt(_piece, ComposePlacedSound); }

void QorJigsaw::SnappedOutsideHandler(Piece& _piece) { PlayAt(_piece, ComposeSnapSound); }

void QorJigsaw::DroppedHandler(Piece& _piece) { PlayAt(_piece, ComposeDropSound); }

void QorJigsaw::ProgressHandler(float _progressBeforeChange, float _progressAfterChange,
                                int _numPiecesPlaced) {
  emit progressed(_progressBeforeChange, _progressAfterChange, _numPiecesPlaced);
}

void QorJigsaw::PiecesSelectedHandler() { emit piecesSelected(); }

void QorJigsaw::PuzzleSolvedHandler(int /*_moves*/, int /*_seconds*/) {
  emit puzzleSolved();
  // The sound and the final placing wait in this callback until the success display runs it. The
  // audio option is checked here because PlayCompletionSound does not look at it.
  successDisplay.DisplaySuccess([this] {
    if (shell.options.PlayAudio()) PlayCompletionSound();
    board.PlaceEachPieceInPosition();
  });
  CloseSortRequest();
}

// Takes a running total, not an increase. If 12 connections are on record and the total is 15, the
// credited user gains 3; a total that is repeated or lower changes nothing, so no connection is
// counted twice. Without a credited user the total still moves up.
void QorJigsaw::ConnectedHandler(int _totalConnected, int _creditUserID) {
  const InstanceRef& instance = shell.current.puzzleInstance;
  if (!instance || instance->num_connections_made >= _totalConnected) return;
  const int made = _totalConnected - std::exchange(instance->num_connections_made, _totalConnected);
  if (_creditUserID != NO_USER) instance->num_connections_made_by_member[_creditUserID] += made;
}

void QorJigsaw::ClickAndHoldHandler(glm::vec2 _screenPoint) { OfferSortMenu(_screenPoint); }

void QorJigsaw::RightTapHandler() {
  const Input& input = shell.platform.input;
  // While the menu is open, pieces are being selected or the pointer is over the interface, a
  // right tap does not ask for a menu.
  if (!sortMenu.IsOpen() && !selection.selectingPieces && !input.IsPointerOverUI()) {
    OfferSortMenu(input.PointerPosition());
  }
}

void QorJigsaw::TapHandler() {
  // A press on the menu itself is about to become a click on one of its buttons.
  if (sortMenu.IsOpen() && !shell.platform.input.IsPointerOverUI()) CloseSortRequest();
}

void QorJigsaw::SampleColorHandler(glm::vec3 _color) { sortMenu.SetColorSwatch(_color); }

void QorJigsaw::OfferSortMenu(glm::vec2 _screenPoint) {
  // The menu is offered on bare table, not on a piece, and just while some pieces are still
  // unplaced.
  if (allowSort && hand.GetPieceAtPosition(_screenPoint) == nullptr &&
      grid.PiecesPlaced() < grid.PieceCount()) {
    sortMenu.OpenSortRequest(camera.GetWorldPoint(_screenPoint));
  }
}

void QorJigsaw::PlayAt(const Piece& _piece, TableSounds::Composer _sound) {
  // The distance is measured from the camera's eye, so it changes as the player moves the view.
  sounds.PlayAtDistance(_sound, glm::distance(_piece.position, camera.Eye().position));
}

void QorJigsaw::ApplyMatColor() {
  const QColor color = shell.options.GetMatColor();
  shown.board.color = {color.redF(), color.greenF(), color.blueF()};
}

}  // namespace piecemeal

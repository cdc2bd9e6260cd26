/*
 * Builds the parts of a shared puzzle and joins them by signals, so that the table, the session,
 * the roster and the voice chat need not call each other for these events. Moves at the table go
 * to the relay, requests from the shell to the join and the session, and changes of the roster to
 * the relay, the voice chat and the raised hand. Update drives the parts that need time each
 * frame, and Quit leaves the puzzle and waits for its saves.
 */
#include "play/play.h"

#include "play/scene/puzzle_scene.h"
#include "shell/navigator.h"
#include "shell/news.h"

namespace piecemeal {

// Members are constructed in the order the class declares them, and later ones take references to
// earlier ones: join needs session, which needs saver and relay. Keep that order when adding a
// part.
Play::Play(Shell& _shell, PuzzleScene& _scene)
    : current(_shell),
      playerList(_shell),
      workshopPlayerList(_shell),
      roster(_shell, current, playerList),
      removal(_shell, current),
      timer(_shell.clock, _shell.options),
      finishedPanel(_shell, timer),
      relay(_shell, current, roster, _scene.jigsaw),
      saver(_shell, current, roster, _scene.jigsaw, timer),
      session(_shell, current, _scene.jigsaw, timer, finishedPanel, saver, relay),
      join(_shell, current, roster, saver, session),
      entry(_shell, current, join),
      voice(_shell, current.attempt, {playerList, workshopPlayerList}),
      floor(_shell, current.attempt, {playerList, workshopPlayerList}, voice),
      ctxtMenu(_shell, voice, floor, removal),
      tasks(_shell.scheduler) {
  // Qt calls the slots of a signal in the order they were connected. The voice connections are
  // made here, ahead of those below, so on Roster::Changed voice and floor are updated before the
  // relay sends what it held back.
  ConnectTable(_scene);
  ConnectShell(_shell);
  ConnectVoice();
  connect(&join, &PuzzleJoin::AttemptBegan, this, [this] { relay.ForgetPeers(); });
  connect(&roster, &Roster::Changed, this, [this] { relay.SendHeldBack(); });
  // A newcomer missed the earlier selections, so the current one is sent to that user alone,
  // whereas piecesSelected sends it to EVERYBODY.
  connect(&roster, &Roster::NewcomerArrived, this,
          [this](int _userID) { relay.TransmitSelectedPieces(_userID); });
}

void Play::ConnectTable(PuzzleScene& _scene) {
  QorJigsaw* jigsaw = &_scene.jigsaw;
  connect(jigsaw, &QorJigsaw::pieceActivated, this,
          [this](Piece* _piece, bool _main) { relay.ActivatePieceHandler(_piece, _main); });
  connect(jigsaw, &QorJigsaw::pieceDropped, this,
          [this](Piece* _piece, glm::vec3 _velocity, bool _isPiece, const DropResult& _result) {
            relay.DropActivePieceHandler(_piece, _velocity, _isPiece, _result);
          });
  connect(jigsaw, &QorJigsaw::sorted, this,
          [this](glm::vec3 _position, QorJigsaw::SortType _type, glm::vec3 _color) {
            relay.SortHandler(_position, _type, _color);
          });
  connect(jigsaw, &QorJigsaw::groupMoved, this, [this](glm::vec3 _delta, const PieceList& _pieces) {
    relay.MoveGroupHandler(_delta, _pieces);
  });
  connect(jigsaw, &QorJigsaw::piecesSelected, this,
          [this] { relay.TransmitSelectedPieces(PieceRelay::EVERYBODY); });

  connect(jigsaw, &QorJigsaw::puzzleStarted, &timer, &PuzzleTimer::Start);
  connect(jigsaw, &QorJigsaw::puzzleSolved, this, [this] { session.PuzzleFinished(); });
  connect(&finishedPanel, &FinishedPanel::Dismissed, jigsaw, &QorJigsaw::StopCompletionSound);
  connect(&_scene.developerPanel, &DeveloperPanel::restartRequested, this,
          [this](glm::ivec2 _size) { session.Restart(_size); });
  // The scene is captured by reference here, so it must outlive these connections.
  connect(&current, &CurrentPuzzle::Opened, this, [&_scene] { _scene.PuzzleOpened(); });
  connect(&current, &CurrentPuzzle::Closed, this, [&_scene] { _scene.PuzzleClosed(); });
}

void Play::ConnectShell(Shell& _shell) {
  connect(&_shell.news, &News::joinPuzzleRequested, this,
          [this](int _instanceID) { join.JoinPuzzle(_instanceID); });
  connect(&_shell.news, &News::exitPuzzleRequested, this, [this] { session.ExitPuzzle(); });
  // The back button of PuzzlePage only navigates; the session is left here, once the navigator
  // reports the puzzle page. Other pages are ignored.
  connect(&_shell.navigator, &Navigator::pageCutOut, this, [this](PageId _page) {
    if (_page == PageId::Puzzle) session.LeavePuzzle();
  });
}

void Play::ConnectVoice() {
  // Opening, closing and a changed roster can each alter who is there to talk to, so all three run
  // the same two updates.
  const auto follow = [this] {
    voice.UpdateChatState();
    floor.UpdateHandRaisedState();
  };
  connect(&roster, &Roster::Changed, this, follow);
  connect(&current, &CurrentPuzzle::Opened, this, follow);
  connect(&current, &CurrentPuzzle::Closed, this, follow);
  // Ahead of the first roster, or the greetings would announce a hand that is about to go down.
  connect(&join, &PuzzleJoin::AttemptBegan, &floor, &FloorControl::ClearHand);
  connect(&roster, &Roster::NewcomerArrived, &floor, &FloorControl::Greet);
  // The tags over the table and those in the lobby open the same menu.
  for (PlayerList* list : {&playerList, &workshopPlayerList}) {
    connect(list, &PlayerList::TagClicked, &ctxtMenu, &CtxtMenu::Activate);
  }
}

void Play::Update() {
  voice.Update();
  timer.Update();
  // Comes after the timer, which the saver was given, so that the time is already that of this
  // frame.
  saver.Update();
}

TaskHandle Play::Quit() {
  // Leaving comes first, so that a save begun by it is included in the wait.
  session.LeavePuzzle();
  return tasks.Start(AwaitSaves());
}

// Needs the scheduler to keep running after Quit has returned; otherwise the wait cannot end.
Task Play::AwaitSaves() {
  co_await Until([this] { return !saver.Uploading(); });
}

}  // namespace piecemeal

/*
 * Takes two players through a whole game: joining, watching each other's moves, chatting, leaving
 * and returning, and finishing the puzzle. Each move is made on one table and then awaited on the
 * other's screen, so that both agree before the next move depends on it. `Seat` pairs a player
 * with the table view that reads their screen.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "e2e/driver/swatch_table.h"
#include "e2e/journey.h"

namespace piecemeal::e2e {
namespace {

/// A player and their view of the table.
struct Seat {
  // Must come before `table`, whose initialiser uses it.
  Player& player;
  SwatchTable table{player};
};

/// One of them places a piece while the other watches. Returns the width of the label that the
/// watcher saw on it.
int PlaceWatched(Seat& _mover, Seat& _watcher) {
  const int piece = _mover.table.ChooseLoosePiece();
  const QPointF from = _mover.table.PickUp(piece);
  // The label is looked for while the piece is still held, near where it lay. The wait ends only
  // on a width above 0, so 0 is never returned.
  int labelWidth = 0;
  _watcher.player.WaitUntil("a name label", [&] {
    labelWidth = _watcher.table.LabelWidthAt(from);
    return labelWidth > 0;
  });

  _mover.table.PutInPlace(piece);
  _watcher.player.WaitUntil("the other's piece to arrive",
                            [&] { return _watcher.table.PlacedPieces().contains(piece); });
  return labelWidth;
}

// Only `_seat` has to be at rest. `_other` is read as it looks at that moment, so its own move
// should have settled before the call.
void WaitForSameBoard(Seat& _seat, const Seat& _other) {
  _seat.player.WaitUntil("the same board as " + _other.player.Name() + "'s", [&] {
    const std::optional<std::set<int>> placed = _seat.table.SettledPlacement();
    return placed && *placed == _other.table.PlacedPieces();
  });
}

void Talk(Player& _ada, Player& _bartholomew) {
  _ada.Click("Chat");
  _ada.Enter("Write a message", "Corners <b>first</b>?");
  // Patterns are regular expressions, hence the escaped question mark. The tags must show up as
  // typed, not as bold text.
  _ada.WaitFor("Ada: Corners <b>first</b>\\?");

  _bartholomew.Click("Chat: new message");
  _bartholomew.WaitFor("Ada: Corners <b>first</b>\\?");
  // Return is all it takes to begin an answer.
  _bartholomew.Screen().PressKey("Return");
  _bartholomew.Screen().Type("Always!");
  _bartholomew.Screen().PressKey("Return");
  _ada.WaitFor("Bartholomew: Always!");

  // A pattern has to match the whole name, so "Chat" finds the button only when it no longer says
  // "Chat: new message".
  for (Player* player : {&_ada, &_bartholomew}) {
    player->Click("Chat");
    player->WaitUntilGone("Write a message");
  }
}

TEST_F(Journey, TwoNewPlayersSolveAPuzzleTogether) {
  Seat host{Arrive("Ada")};
  Seat guest{Arrive("Bartholomew")};
  Introduce(host.player);
  Introduce(guest.player);

  Join(guest.player, StartPuzzle(host.player));
  host.player.WaitFor("Bartholomew");
  guest.player.WaitFor("Ada");
  for (Seat* seat : {&host, &guest}) {
    FinishTutorial(seat->player);
    seat->table.TakeInTheView();
  }

  const int adasLabel = PlaceWatched(host, guest);
  const int bartholomewsLabel = PlaceWatched(guest, host);
  // The host's piece bears "Ada" and the guest's "Bartholomew": if the first label is 40 pixels
  // wide, the second must exceed 60.
  EXPECT_GT(bartholomewsLabel, 1.5 * adasLabel) << "Each label holds the other player's name";
  Talk(host.player, guest.player);

  // The table moves on while the guest is away.
  guest.player.Click("Leave the puzzle");
  host.player.WaitUntilGone("Bartholomew");
  host.table.PlaceAPiece();
  guest.player.Click("Continue");
  guest.player.Click("Play");
  guest.table.TakeInTheView();
  WaitForSameBoard(guest, host);
  // One piece each while watched, and one by the host alone, make three.
  ASSERT_THAT(guest.table.PlacedPieces(), testing::SizeIs(3));
  EXPECT_FALSE(guest.player.Sees("Next")) << "The tutorial is shown once";

  // Runs for 3 to 7, with the guest moving on odd counts and the host on even ones, which leaves
  // one piece of nine. The player who did not move waits for the same board, and is the next to
  // move.
  for (int placed = 3; placed < SwatchTable::PIECES - 1; ++placed) {
    Seat& mover = placed % 2 == 0 ? host : guest;
    mover.table.PlaceAPiece();
    WaitForSameBoard(&mover == &host ? guest : host, mover);
  }
  // `PutInPlace` would wait to see the piece lying on the table. For the last one, the message of
  // completion is the sign instead.
  const int last = host.table.ChooseLoosePiece();
  host.table.PickUp(last);
  host.table.Carry(last, SwatchTable::HomeOf(last));
  host.table.LetGo();

  for (Player* player : {&host.player, &guest.player}) {
    player->WaitFor("Puzzle complete!");
    EXPECT_TRUE(player->Sees("NINE DOTS"));
    player->Click("About this puzzle");
    // Three rows with 2 joints each and three columns with 2 each make the 12 connections.
    player->WaitFor(".*Pieces placed: 9 of 9.*Connections made: 12 of 12.*Finished on.*");
  }
  for (Player* player : {&host.player, &guest.player}) {
    EXPECT_TRUE(player->Quit()) << player->Name().toStdString();
    // Warnings from QML code cite their file as ".qml:" and a line number, so no log line may
    // contain that.
    EXPECT_THAT(player->Log().split('\n').filter(".qml:"), testing::IsEmpty());
  }
  EXPECT_TRUE(server.Stop());
}

}  // namespace
}  // namespace piecemeal::e2e

/*
 * Plays a shared puzzle with several apps in one test world and checks that what one player does
 * to pieces, groups, selections and sorts shows up on the other tables. A test acts through a
 * player's mouse or menus, lets the world's time run so that messages are delivered, and then
 * compares the two tables or looks at what the links sent and received. Events that no
 * well-behaved app would send are put straight into a link. Time has to run between an action and
 * its check, because the other table changes when the message has arrived and not before.
 */
#include <glm/geometric.hpp>

#include "players.h"
#include "shell/state/user_flags.h"
#include "support/log_capture.h"

namespace piecemeal {
namespace {

using testing::IsEmpty;
using testing::MatchesRegex;
using testing::SizeIs;

constexpr glm::vec2 BARE_SPOT(0.1F, -0.1F);

// Measures in the plane of the table alone. Height is dropped, so a piece that rests at another
// level on one of the two tables still counts as lying in the same spot.
float Gap(const Piece& _piece, const Piece& _other) {
  return glm::distance(glm::vec2(_piece.position), glm::vec2(_other.position));
}

/// A drag goes on beyond the edges of the window.
void SelectEverything(PuzzlePlayer& _player) {
  _player.SelectBetween({-2000, -2000}, {3000, 3000});
}

/// The old link ends unnoticed, and the new one is slow to hear from the game server.
void GiveASlowNewLink(World& _world, PuzzlePlayer& _player) {
  // The delay is set once the link is back, and the wait ends as soon as the socket is ready, so
  // callers act while the game server's answers are still on their way. ASSERT_TRUE needs a
  // function that returns void, and a failure leaves this helper but not the calling test.
  _player.app.link.Break();
  _world.RunFor(1s);
  _player.app.link.Restore();
  _player.app.link.SetDelay(1);
  ASSERT_TRUE(_world.RunUntil([&] { return _player.app.GetShell().network.SocketReady(); }));
}

// Selecting, placing and sorting are each relayed when a second player is there, so all three are
// done here by a host who is alone.
TEST_F(OnePlayer, NothingIsRelayedFromAnEmptyRoom) {
  host.Start(puzzle);
  SelectEverything(host);
  host.Table().CloseSortRequest();
  host.Place(1, 1);
  host.OpenSortMenu();
  host.Table().sortMenu.OnClick_SortEdges();
  EXPECT_THAT(host.app.link.Sent("send_to"), IsEmpty());
}

TEST_F(TwoPlayers, AHeldPieceIsReservedAndThenFollowsTheDrop) {
  host.Mouse().PickUp(host.At(2, 2).name);
  // One frame is enough for the reservation to cross, and from then on the guest's own attempt to
  // pick the piece up is refused.
  RunFrame();
  EXPECT_TRUE(guest.At(2, 2).reserved);
  EXPECT_FALSE(guest.Mouse().PickUp(guest.At(2, 2).name));

  host.Mouse().DragTo(BARE_SPOT);
  host.Mouse().Drop();
  RunFor(2s);
  EXPECT_FALSE(guest.At(2, 2).reserved);
  EXPECT_LT(Gap(guest.At(2, 2), host.At(2, 2)), 0.001);
  // The guest counts a move it merely received. Picking up, dragging and dropping together make
  // one move.
  EXPECT_EQ(guest.Table().score.GetPuzzleMoves(), 1);
}

TEST_F(TwoPlayers, AConnectionIsRepeatedAndCreditedToItsMaker) {
  // At takes the column first, so piece (2, 1) is the right-hand neighbour of (1, 1). That is why
  // the event below has connRight 1 and 0 for the other three sides.
  guest.Mouse().JoinTo(guest.At(1, 1).name, guest.At(2, 1).name);
  RunFor(2s);
  EXPECT_EQ(host.At(1, 1).group, host.At(2, 1).group);
  EXPECT_EQ(instance->num_connections_made_by_member,
            (std::map<int, int>{{guest.app.UserID(), 1}}));

  // Other apps read this form, so its keys and their order are fixed.
  EXPECT_THAT(
      LastEvent(guest, "drop_dx"),
      MatchesRegex(R"(\{"command":"move","sender_user_id":[0-9]+,"puzzle_instance_id":[0-9]+,)"
                   R"("object":"11TL-1","x":[^,]+,"y":[^,]+,"z":[^,]+,"rot":0,"drop_dx":0,)"
                   R"("drop_dy":0,"drop_dz":0,"is_piece":1,"connected":1,"inPlace":0,"connUp":0,)"
                   R"("connRight":1,"connDown":0,"connLeft":0,"move_selected":0,\})"));
}

TEST_F(TwoPlayers, OnlyAConnectingMoveTakesAPieceOutOfTheOtherHand) {
  // Each takes hold before the other's reservation has arrived.
  guest.app.link.SetDelay(3);
  ASSERT_TRUE(guest.Mouse().PickUp("11TL-1"));
  host.Mouse().MoveTo("11TL-1", BARE_SPOT);
  ASSERT_TRUE(host.Mouse().PickUp("11TL-1"));
  RunFor(4s);
  // Four seconds outlast the link's delay, so the host's ordinary move and its hold have arrived
  // by now, and neither has taken the piece from the guest.
  EXPECT_EQ(guest.Table().GetActivePiece(), &guest.At(1, 1));

  // PiecePosition is the piece's own place in the grid. A drop there puts it in place for good,
  // which does end the guest's hold.
  host.Mouse().DragTo(host.Table().grid.PiecePosition({1, 1}));
  host.Mouse().Drop();
  RunFor(5s);
  EXPECT_EQ(guest.Table().GetActivePiece(), nullptr);
  EXPECT_TRUE(guest.At(1, 1).IsPlaced());
}

// What an ignored player settles still has to arrive, or the two tables would disagree about
// finished pieces. Loose moves and sorts are left out, and so is the banner that a sort would
// raise.
TEST_F(TwoPlayers, AnIgnoredPlayerCanConnectButNotShuffle) {
  guest.app.GetShell().userFlags.SetUserIgnoreState(host.app.UserID(), true);
  host.Mouse().MoveTo(host.At(2, 2).name, BARE_SPOT);
  host.Place(1, 1);
  RunFor(6s);
  host.OpenSortMenu();
  host.Table().sortMenu.OnClick_SortEdges();
  RunFor(3s);

  EXPECT_TRUE(guest.At(1, 1).IsPlaced());
  EXPECT_GT(Gap(guest.At(2, 2), host.At(2, 2)), 0.3);
  EXPECT_GT(Gap(guest.At(4, 3), host.At(4, 3)), 0.1);
  // The host moved two pieces, and the guest counts both although just one of them changed its
  // table.
  EXPECT_EQ(guest.Table().score.GetPuzzleMoves(), 2);
  EXPECT_EQ(guest.app.Banner(), "");
}

TEST_F(TwoPlayers, EverySortEndsAlikeAndIsNotSentBack) {
  for (const auto sort : {&SortMenu::OnClick_SortEdges, &SortMenu::OnClick_SortBySection,
                          &SortMenu::OnClick_SortByColor}) {
    host.OpenSortMenu();
    const QImage& picture = host.Table().Image();
    // An eighth of the width and a sixth of the height is the middle of the corner piece on a
    // table of 4 by 3, so the colour sort is given a colour that occurs in the picture.
    const QColor color = picture.pixelColor(picture.width() / 8, picture.height() / 6);
    host.Table().sortMenu.SetColorSwatch({color.redF(), color.greenF(), color.blueF()});
    const glm::vec3 before = guest.At(1, 1).position;
    (host.Table().sortMenu.*sort)();
    RunFor(3s);

    // Shows that this sort really moved something. Without it, tables left alike by the previous
    // sort would pass the comparison below.
    EXPECT_GT(glm::distance(guest.At(1, 1).position, before), 0.05);
    for (const Piece* piece : host.Table().grid.Pieces()) {
      EXPECT_LT(Gap(*piece, guest.At(piece->place.x, piece->place.y)), 0.01) << piece->name;
    }
    EXPECT_EQ(guest.app.Banner(),
              guest.app.Text("Messages/username_sorted", {{"username", "Ann"}}));
  }
  // Three sorts arrived at the guest. Had applying one counted as the guest's own sort, it would
  // have gone back to the host.
  EXPECT_THAT(guest.app.link.Sent("sort_selected"), IsEmpty());
}

TEST_F(TwoPlayers, WhatIsDoneBeforeANewLinkHasASeatReachesTheOthersAfterIt) {
  GiveASlowNewLink(*this, guest);
  guest.Place(2, 1);
  guest.Mouse().MoveTo(guest.At(3, 1).name, BARE_SPOT);
  RunFor(10s);

  // A not_in_game answer would show that a move went out before the new link had been let back
  // into the game.
  EXPECT_THAT(guest.app.link.Received("not_in_game"), IsEmpty());
  ASSERT_TRUE(guest.IsAtTable());
  EXPECT_TRUE(host.At(2, 1).IsPlaced());
  EXPECT_LT(Gap(host.At(3, 1), guest.At(3, 1)), 0.001);
  EXPECT_EQ(DifferingPieces(host.Table(), guest.Table()), 0);
}

TEST_F(TwoPlayers, WhatWasHeldBackForARejoinThatFailedIsNotSentAtALaterJoin) {
  GiveASlowNewLink(*this, guest);
  guest.Mouse().MoveTo(guest.At(3, 1).name, BARE_SPOT);
  // The new link is told that it belongs to no game, and then hears nothing while it rejoins.
  ASSERT_TRUE(RunUntil([&] { return !guest.IsAtTable(); }));
  guest.app.link.Cut();
  // Long enough for the rejoin to be given up, which is the point at which the held-back move has
  // to be forgotten.
  RunFor(30s);
  ASSERT_FALSE(guest.IsAtTable());
  guest.app.link.Break();
  RunFor(1s);
  guest.app.link.Restore();
  guest.app.link.SetDelay(0);
  RunFor(10s);

  // The host moves the very piece that the guest moved while cut off. The two spots, (0.1, -0.1)
  // and (-0.1, 0.1), are about 0.28 apart, so a stale move sent on joining would show clearly
  // against the tolerance of 0.001.
  const glm::vec2 hostSpot(-0.1F, 0.1F);
  host.Mouse().MoveTo(host.At(3, 1).name, hostSpot);
  RunFor(2s);
  const glm::vec3 whereHostPutIt = host.At(3, 1).position;
  guest.Resume(instance->id);
  RunFor(10s);

  EXPECT_LT(glm::distance(host.At(3, 1).position, whereHostPutIt), 0.001);
  EXPECT_EQ(DifferingPieces(host.Table(), guest.Table()), 0);
}

struct LargeTable : OnePlayer {
  /// How many of the guest's pieces lie where the host's do.
  long Agreeing() const {
    // Pieces are matched by their column and row, not by their position in the list, so the two
    // tables may keep them in different orders.
    return std::ranges::count_if(host.Table().grid.Pieces(), [this](const Piece* _piece) {
      return Gap(*_piece, guest.At(_piece->place.x, _piece->place.y)) < 0.01;
    });
  }

  static constexpr int PIECES = 120;
  // Members are initialised in the order they are declared, so the puzzle of 12 by 10 is running
  // before Bob's app exists. He is not at the table until a test calls Join.
  InstanceRef instance = host.Start(puzzle, {.size = {12, 10}});
  PuzzlePlayer guest{*this, "Bob"};
};

TEST_F(LargeTable, ASelectionReachesANewcomerInBatchesAndANewOneReplacesIt) {
  SelectEverything(host);
  ASSERT_EQ(host.Table().selection.Count(), PIECES);
  // Capturing starts before Bob joins, because the selection reaches him while his puzzle is still
  // being set up and the line about queueing is logged then.
  const LogCapture log;
  guest.Join(host);
  EXPECT_THAT(guest.app.link.Received("user_selection_state"), SizeIs(2));
  EXPECT_TRUE(log.Contains(
      "UserSelectionStateEventReceived() when there is no puzzle instance. Queued event."));
  // The first event has the right sender but a puzzle number that is one too high, the second the
  // right puzzle but Bob himself as sender. Both list no pieces, and Bob's record of the host's
  // selection has to outlast them for the move below to agree.
  for (const auto& [sender, instanceID, line] :
       {std::tuple(host.app.UserID(), instance->id + 1, "for different puzzle instance."),
        std::tuple(guest.app.UserID(), instance->id, "from this client's user.")}) {
    guest.app.link.Inject(fmt::format(R"({{"command":"user_selection_state","sender_user_id":{},)"
                                      R"("puzzle_instance_id":{},"batch_id":9,"pieces":[],}})",
                                      sender, instanceID));
    RunFrame();
    EXPECT_TRUE(log.Contains(std::string("UserSelectionStateEventReceived() ") + line)) << line;
  }
  // Being a reference, it gives the piece's current position at both moves below.
  const Piece& handle = host.At(1, 1);
  host.Mouse().MoveTo(handle.name, glm::vec2(handle.position) + 0.3F);
  RunFor(1s);
  EXPECT_EQ(Agreeing(), PIECES);

  host.Table().CloseSortRequest();
  const glm::vec2 middle = host.Mouse().ScreenPointOf(handle);
  host.SelectBetween(middle - 80.0F, middle + 80.0F);
  // The new selection must hold more than the handle and fewer than all 120 pieces. Otherwise the
  // last move could not tell it from a single piece or from the old selection.
  ASSERT_THAT(host.Table().selection.Count(), testing::AllOf(testing::Gt(1), testing::Lt(PIECES)));
  host.Mouse().MoveTo(handle.name, glm::vec2(handle.position) - 0.3F);
  RunFor(1s);
  EXPECT_EQ(Agreeing(), PIECES);
}

TEST_F(LargeTable, AGroupMoveOfManyPiecesArrivesWhole) {
  guest.Join(host);
  SelectEverything(host);
  host.Table().sortMenu.OpenSortRequest({0.5F, 0.5F, 0.048F});
  host.Table().sortMenu.OnClick_MoveGroup();
  RunFor(5s, 100ms);
  // The 120 pieces go out in two messages. The last one lists 20, which leaves 100 for the first.
  // In this format a comma follows every name, the last one included.
  EXPECT_THAT(host.app.link.Sent("move_group"), SizeIs(2));
  EXPECT_THAT(LastEvent(host, "move_group"),
              MatchesRegex(R"(.*,"delta_z":0,"pieces": \[("[^"]+",){20}\]\})"));
  EXPECT_EQ(Agreeing(), PIECES);
}

TEST_F(TwoPlayers, EventsThatDoNotFitTheTableChangeNothing) {
  // Puts 11TL-1 in place, so that the events below can aim at a piece that may no longer move,
  // while (2, 2) stays loose.
  guest.Place(1, 1);
  RunFor(2s);
  const std::string before = guest.Table().StateToJSON();
  const std::string loose = guest.At(2, 2).name;

  FromHost(guest, "move", R"("object":"99C-7","x":1,"y":1,"z":1)");
  FromHost(guest, "move", R"("object":"11TL-1","x":1,"y":1,"z":1)");
  FromHost(guest, "move", R"("object":"box","x":1,"y":1,"z":1)");
  // Names a piece that could move, but gives no y or z.
  FromHost(guest, "move", fmt::format(R"("object":"{}","x":1,"move_selected":1)", loose));
  FromHost(guest, "reserve_piece", R"("object":"11TL-1")");
  FromHost(guest, "move_group", R"("delta_x":1,"pieces":["11TL-1","99C-7"])");
  FromHost(guest, "sort", R"("type":"SHUFFLE")");
  // The first pair has the guest's own number as sender, the second a puzzle number that is one
  // too high.
  for (const auto& [sender, instanceID] : {std::pair(guest.app.UserID(), instance->id),
                                           std::pair(host.app.UserID(), instance->id + 1)}) {
    for (const char* command : {"move", "puzzle_finished"}) {
      guest.app.link.Inject(fmt::format(
          R"({{"command":"{}","sender_user_id":{},"puzzle_instance_id":{},"object":"{}"}})",
          command, sender, instanceID, loose));
    }
  }
  RunFor(2s);
  EXPECT_EQ(guest.Table().StateToJSON(), before);
}

}  // namespace
}  // namespace piecemeal

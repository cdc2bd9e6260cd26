/*
 * Floods an app with malformed events and checks that it stays connected, on its page and
 * playable. Ann receives them as if Bob had sent them, injected straight into her link, and Bob's
 * table serves as the reference at the end.
 */
#include <array>

#include <gtest/gtest.h>

#include "link/network.h"
#include "records/registry.h"
#include "support/log_capture.h"
#include "support/play/puzzle_player.h"

namespace piecemeal {

namespace {

/// Every event that has fields to get wrong.
const QStringList EVENTS =
    QString(
        "add_friend announcement chat_message group_members invitation_cancelled invitation_sent "
        "lower_hand members move move_group mute player_counts request_save_state "
        "reserve_piece save_state_complete sort target_invitation_cancelled target_invitation_sent "
        "target_user_removed unmute user_hand_raised_state user_mute_state "
        "user_selection_state workshop_breakouts_open_or_close workshop_change_title "
        "workshop_message workshop_puzzle_progress workshop_set_breakout_puzzle "
        "workshop_set_cur_image_url")
        .split(' ');

const QStringList FIELDS =
    QString(
        "active all_except batch_id breakout_puzzle connUp connected counts cur_image_url delta_x "
        "drop_dx inPlace is_piece members message muted num_pieces_placed object open pieces "
        "raised "
        "rot sender_username target_user_id target_username title type username x")
        .split(' ');

// Each is valid JSON but the wrong kind or size for many fields: 1e300, for one, is beyond every
// built-in integer type.
constexpr std::array NONSENSE = {"null", R"("<b>{[x]}%1")", "-1", "1e300", R"([[],{"id":[]},7])"};

struct BadEvents : testing::Test, World {
  /// They come from somebody at Ann's table and name that table, so no handler can turn them away
  /// unread.
  void SendAll() {
    for (const QString& event : EVENTS) {
      const QString head =
          QString(R"({"command":"%1","sender_user_id":%2,"puzzle_instance_id":%3,)")
              .arg(event)
              .arg(bob.app.UserID())
              .arg(instance);
      // First the event without its fields, then with each of the five values in all of them: six
      // messages per event.
      ann.app.link.Inject((head + '}').toStdString());
      for (const char* value : NONSENSE) {
        QString text = head;
        // The values are joined in by plain concatenation, as a further arg() would replace the %1
        // inside the second one.
        for (const QString& field : FIELDS) text += '"' + field + "\":" + value + ',';
        ann.app.link.Inject((text + '}').toStdString());
      }
      RunFor(4 * FRAME);
    }
    // Guards the list itself: a misspelt event would be turned away at once and test nothing.
    EXPECT_FALSE(log.Contains("Unknown command"));
    EXPECT_TRUE(ann.app.GetShell().network.SocketReady());
  }

  int puzzle = server.AddPuzzle();
  PuzzlePlayer ann{*this, "Ann"};
  PuzzlePlayer bob{*this, "Bob"};
  // Members are built in the order of declaration, and this one needs both puzzle and bob.
  int instance = bob.Start(puzzle)->id;
  LogCapture log;
};

TEST_F(BadEvents, LeaveTheHomePageAsItIs) {
  SendAll();
  EXPECT_EQ(ann.app.CurrentPage(), PageId::Home);
}

TEST_F(BadEvents, LeaveATableThatCanStillBePlayedOn) {
  ann.Join(bob);
  SendAll();
  ASSERT_TRUE(ann.IsAtTable());
  RunFor(6s, SLOW_FRAME);
  ann.Leave();
  RunFor(1s);
  ann.Resume(instance);
  // A move made after leaving and coming back must reach Bob, so that both tables agree piece by
  // piece.
  ann.Place(1, 1);
  RunFor(2s);
  EXPECT_EQ(DifferingPieces(ann.Table(), bob.Table()), 0);
}

TEST_F(BadEvents, CannotRenameSomebodyWhoIsKnown) {
  ann.Join(bob);
  ann.app.link.Inject(
      fmt::format(R"({{"command":"add_friend","target_user_id":{},"target_username":"Eve"}})",
                  bob.app.UserID()));
  RunFrame();
  EXPECT_EQ(ann.app.GetShell().registry.GetUsername(bob.app.UserID()), "Bob");
}

}  // namespace

}  // namespace piecemeal

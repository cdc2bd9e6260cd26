/*
 * Checks when a puzzle is saved, to a file on the device and to the web service, and which of the
 * two copies is used when it is opened again. Moves make a state worth saving, after which timers,
 * leaving or quitting trigger the save. On opening, the timestamp in the device's file decides
 * what the service is asked for. The tests make either side fail, stall or hold damaged data and
 * then look at the requests, the stored record and the pieces on the table.
 */
#include "app/features/scene_feature.h"
#include "play/session/state_file.h"
#include "players.h"
#include "support/log_capture.h"

namespace piecemeal {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;
using testing::MatchesRegex;
using testing::SizeIs;

struct Saving : OnePlayer {
  // A missing or unreadable file gives an empty string.
  std::string File() const {
    return host.app.files.Read(QString("states/%1.json").arg(instanceID)).value_or("");
  }
  int Uploads() const { return host.app.http.Count("save_state"); }
  /// Without the question whether anybody is still there.
  void Idle(Duration _duration) {
    host.app.GetShell().current.puzzleActiveTime = std::numeric_limits<double>::max();
    RunFor(_duration, SLOW_FRAME);
  }

  // Starting the puzzle uploads a first state, so the upload counts in these tests begin at 1.
  int instanceID = host.Start(puzzle)->id;
};

TEST_F(Saving, MovesReachTheDeviceInHalfAMinuteAndTheServiceInFiveToTen) {
  const std::string fresh = File();
  EXPECT_THAT(fresh, MatchesRegex(R"(\{"server_timestamp": "[0-9]+", "state": "\{\\"width.*"\})"));
  // This is how PHP serialises an empty array.
  EXPECT_EQ(host.app.http.LastValue("save_state", "num_connections_made_by_member"), "a:0:{}");
  EXPECT_EQ(host.app.http.Requests("save_state")[0].fields[1].name, "instance_id");

  host.Place(1, 1);
  host.Place(2, 1);
  // The file is unchanged after 27 s and written by 31 s. The upload has not happened at 296 s but
  // has by 601 s.
  Idle(27s);
  EXPECT_EQ(File(), fresh);
  Idle(4s);
  const std::string moved = File();
  EXPECT_THAT(moved, HasSubstr("11TL-1"));
  Idle(265s);
  EXPECT_EQ(File(), moved);
  EXPECT_EQ(Uploads(), 1);

  Idle(305s);
  EXPECT_EQ(Uploads(), 2);
  const PuzzleInstanceInfo stored = Stored(instanceID);
  EXPECT_EQ(stored.num_moves_made, 2);
  EXPECT_EQ(stored.num_pieces_placed, 2);
  EXPECT_EQ(stored.num_connections_made_by_member, (std::map<int, int>{{host.app.UserID(), 1}}));
  // The save may fall anywhere from five to ten minutes in, so 299 to 601 seconds are accepted.
  EXPECT_NEAR(stored.time_elapsed, 450, 151);
  EXPECT_THAT(host.app.link.Sent("save_state_complete"), IsEmpty());
}

TEST_F(Saving, AnotherPlayersSavePutsOffTheOwn) {
  host.Place(1, 1);
  for (int i = 0; i < 3; ++i) {
    // Three rounds make 630 s, beyond the ten minutes in which an upload of its own would have
    // come. Each message restarts a wait of which 210 s is too little.
    Idle(210s);
    FromHost(host, "save_state_complete");
  }
  EXPECT_EQ(Uploads(), 1);
}

TEST_F(Saving, LeavingSavesOnlyWhenMovesWereMade) {
  host.Leave();
  EXPECT_EQ(Uploads(), 1);
  host.Resume(instanceID);
  host.Place(1, 1);
  host.Leave();
  RunFrame();
  EXPECT_EQ(Stored(instanceID).num_pieces_placed, 1);
  // Both departures are told to the game server, the one without a save too.
  EXPECT_THAT(host.app.link.Sent("exit_game"), SizeIs(2));
}

TEST_F(Saving, OnlyAnAcknowledgedSaveKeepsTheLink) {
  for (const auto& [body, stored] : std::initializer_list<std::pair<const char*, bool>>{
           {R"({"success":"true"})", true},
           {"success", true},
           {R"({"success":"false","message":"disk_full"})", false},
           {"<html>Bad gateway</html>", false},
           {"", false}}) {
    // The case before may have cost the player the link, so the next one waits until it is back.
    ASSERT_TRUE(RunUntil([&] { return host.app.GetShell().network.SocketReady(); }));
    host.app.http.Answer("save_state", body);
    host.GetPlay().saver.SavePuzzleState(true);
    RunFrame();
    // The reply may be JSON or the bare word. Anything else counts as not saved and drops the
    // link, but the player stays at the table.
    EXPECT_EQ(host.app.GetShell().network.SocketReady(), stored) << body;
    EXPECT_TRUE(host.IsAtTable());
  }
}

TEST_F(Saving, QuittingSavesAndWaitsNoLongerThanTwoSeconds) {
  host.Place(1, 1);
  Restart(host.app);
  EXPECT_EQ(Stored(instanceID).num_pieces_placed, 1);

  host.Resume(instanceID);
  host.Place(2, 1);
  RunFor(2s);
  // From here on no save is acknowledged, so quitting has to give up by itself after two seconds.
  host.app.http.Fail("save_state");
  host.app.http.Hold("save_state");
  const double before = clock.Monotonic();
  Quit(host.app);
  EXPECT_NEAR(clock.Monotonic() - before, 2, 0.2);

  // The device's copy is the newer one.
  Launch(host.app);
  host.Resume(instanceID);
  EXPECT_EQ(Stored(instanceID).num_pieces_placed, 1);
  EXPECT_EQ(host.Table().grid.PiecesPlaced(), 2);
}

TEST_F(Saving, EitherCopyServesWhenTheOtherCannotBeRead) {
  host.Place(1, 1);
  host.Leave();
  const StateFile file = StateFile::Read(host.app.files, instanceID).value();

  host.app.http.Fail("load_state");
  host.Resume(instanceID);
  // Asks for a state at least one newer than the device's own, so the service need not send the
  // same one again.
  EXPECT_EQ(host.app.http.LastValue("load_state", "newer_than").toLongLong(),
            file.server_timestamp + 1);
  EXPECT_TRUE(host.At(1, 1).IsPlaced());

  host.app.http.Forward("load_state");
  // The first text breaks off in the middle, the second is sound JSON without a state. Both claim
  // a very late timestamp, which must not be believed: asking for anything newer than 0 gets the
  // service's copy.
  for (const char* damaged :
       {R"({"server_timestamp": "99999999999", "sta)", R"({"server_timestamp": "99999999999"})"}) {
    host.Leave();
    // Write returns a value that tests as true when it fails, hence ASSERT_FALSE.
    ASSERT_FALSE(host.app.files.Write(QString("states/%1.json").arg(instanceID), damaged));
    host.Resume(instanceID);
    EXPECT_EQ(host.app.http.LastValue("load_state", "newer_than"), "0");
    EXPECT_TRUE(host.At(1, 1).IsPlaced());
  }
}

TEST_F(Saving, AStateFileThatFailsIsLoggedWithTheReason) {
  const LogCapture log;
  const QString path = QString("states/%1.json").arg(instanceID);
  host.Leave();
  ASSERT_FALSE(host.app.files.Write(path, R"({"server_timestamp": "9", "sta)"));
  host.Resume(instanceID);
  EXPECT_TRUE(log.Contains("File Read Error " + path.toStdString() + " holds no JSON text"));
  EXPECT_TRUE(log.Contains("url: http://"));
  EXPECT_TRUE(log.Contains("load_state.php?unique_id="));

  // A folder where the file should be cannot be replaced by it.
  host.Leave();
  const std::filesystem::path file = host.app.files.Resolve(path)->toStdString();
  std::filesystem::remove(file);
  std::filesystem::create_directory(file);
  host.Resume(instanceID);
  // Leaving has something to save only after a move.
  host.Place(1, 1);
  host.Leave();
  EXPECT_TRUE(log.Contains("File Write Error Is a directory")) << log.Text();
}

TEST_F(TwoPlayers, ATableRebuiltByTheDeveloperPanelIsNeitherSavedNorShared) {
  host.Place(1, 1);
  emit host.app.App().scene->table.developerPanel.restartRequested({2, 2});
  RunFrame();
  // Both counts are taken after the rebuild, so that they cover nothing but what the rebuilt table
  // does.
  const int uploads = host.app.http.Count("save_state");
  const std::size_t relayed = host.app.link.Sent("send_to_game").size();

  guest.Place(4, 3);
  host.Mouse().Solve();
  RunFor(6s);
  EXPECT_TRUE(host.GetPlay().finishedPanel.Panel()->IsActive());
  host.Leave();
  RunFrame();

  EXPECT_EQ(host.app.http.Count("save_state"), uploads);
  EXPECT_THAT(host.app.link.Sent("send_to_game"), SizeIs(relayed));
  // The host's piece from before the rebuild and the guest's own. Solving the rebuilt table added
  // none.
  EXPECT_EQ(guest.Table().grid.PiecesPlaced(), 2);
  EXPECT_EQ(instance->completion_time, PuzzleInstanceInfo::UNFINISHED);
  EXPECT_EQ(instance->num_connections_made, 0);
  EXPECT_EQ(Stored(instance->id).num_pieces_placed, 1);
}

}  // namespace
}  // namespace piecemeal

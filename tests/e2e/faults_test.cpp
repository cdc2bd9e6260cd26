/*
 * Breaks things in the middle of a game and checks that the table comes back: the app is killed,
 * the server is killed, or a player's link is cut. Each test starts from one placed piece, keeps
 * `placed` as the set that must be seen again, and ends by checking the files on disk.
 */
#include <QImage>

#include <SQLiteCpp/Database.h>
#include <gmock/gmock.h>

#include "base/atomic_file.h"
#include "base/json.h"
#include "e2e/driver/swatch_table.h"
#include "e2e/journey.h"

namespace piecemeal::e2e {
namespace {

using testing::IsEmpty;
using testing::Not;

std::string Contents(const QString& _path) {
  return ReadWholeFile(_path.toStdString()).value_or("");
}

/// Ada is at her table, and has placed one piece.
struct MidGame : Journey {
  // The first save is read before a piece is placed, so that a test can tell a later save from it.
  void SetUp() override {
    Introduce(ada);
    code = StartPuzzle(ada);
    FinishTutorial(ada);
    adasTable.TakeInTheView();
    firstSave = SavedTable();
    placed = {adasTable.PlaceAPiece()};
  }

  /// Ada's file, as long as nobody else has one.
  std::string SavedTable() const { return Contents(Files("1.json").value(0)); }

  void SitDown(Player& _guest) {
    Introduce(_guest);
    Join(_guest, code);
    ada.WaitFor(_guest.Name());
  }

  // Zooms out again at each look, because board positions can be read only from that view and the
  // table may have been entered anew. The sets must be equal: an extra placed piece fails as a
  // missing one does.
  void WaitForThePlacedPieces(Player& _player) {
    SwatchTable table(_player);
    _player.WaitUntil("the placed pieces", [&] {
      table.TakeInTheView();
      return table.PlacedPieces() == placed;
    });
  }

  void ExpectNoDamagedFile() const {
    // Demands at least one match, or a wildcard that finds nothing would pass unchecked.
    const auto each = [this](const QString& _wildcard, const auto& _isSound) {
      EXPECT_THAT(Files(_wildcard), Not(IsEmpty())) << qPrintable(_wildcard);
      for (const QString& file : Files(_wildcard)) EXPECT_TRUE(_isSound(file)) << qPrintable(file);
    };
    each("*.json", [](const QString& _file) { return Json::Parse(Contents(_file)).has_value(); });
    // A picture that was cut short still decodes, but lacks its end mark.
    each("*.jpg", [](const QString& _file) {
      return !QImage(_file).isNull() && Contents(_file).ends_with("\xFF\xD9");
    });
    each("*.db", [](const QString& _file) {
      SQLite::Database store(_file.toStdString());
      return store.execAndGet("PRAGMA integrity_check").getString() == "ok";
    });
    EXPECT_THAT(Files("*.damaged-*"), IsEmpty());
  }

  Player& ada = Arrive("Ada");
  SwatchTable adasTable{ada};
  QString code;
  std::string firstSave;
  std::set<int> placed;
};

TEST_F(MidGame, AKilledAppComesBackToTheTableThatItsDeviceSaved) {
  ada.WaitUntil("the half-minute save", [&] { return SavedTable() != firstSave; });
  // The app dies with a piece in hand. That piece is not in `placed`, so it must come back loose.
  // Letting go after the kill frees the mouse button for the relaunched app.
  adasTable.PickUp(adasTable.ChooseLoosePiece());
  ada.Kill();
  adasTable.LetGo();

  ada.Relaunch();
  ada.WaitFor("Continue");
  ada.WaitUntilGone("Jigsaw puzzles, solved together.");
  ada.Click("Continue");
  ada.Click("Play");
  WaitForThePlacedPieces(ada);
  ExpectNoDamagedFile();
}

TEST_F(MidGame, AKilledServerComesBackWithTheLastSaveThatItAcknowledged) {
  Player& bo = Arrive("Bo");
  SitDown(bo);
  FinishTutorial(bo);

  // With Ada gone, and no file on Bo's device, only the server's store has the table.
  server.Kill();
  EXPECT_TRUE(ada.Quit());
  server.Restart();

  // The counts cover the whole log, so a single message from before the restart does not satisfy
  // either wait.
  bo.WaitForLog("Members event received.", 2);
  bo.WaitForLog("puzzle_instance_info", 2);
  bo.WaitUntilGone("Ada");
  WaitForThePlacedPieces(bo);
  ExpectNoDamagedFile();
}

TEST_F(MidGame, APlayerWhoseLinkWasCutComesBackToWhatHappenedMeanwhile) {
  Cable cable(server);
  Player& bo = Arrive("Bo", cable);
  SitDown(bo);
  FinishTutorial(bo);

  cable.Cut();
  // Only once Ada has seen Bo go does she place a piece, so it falls within his absence.
  ada.WaitUntilGone("Bo");
  placed.insert(adasTable.PlaceAPiece());
  cable.Mend();
  ada.WaitFor("Bo");
  WaitForThePlacedPieces(bo);

  // A further piece, the third, shows that the mended link also carries new moves.
  placed.insert(adasTable.PlaceAPiece());
  WaitForThePlacedPieces(bo);
  ExpectNoDamagedFile();
}

}  // namespace
}  // namespace piecemeal::e2e

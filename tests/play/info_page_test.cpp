/*
 * Checks what the info page writes about progress, dates and the ranking of players, and which
 * link a puzzle offers. The page tests change fields of the live instance first and then call
 * Reopen(), which leaves the page and enters it again so that its texts are written afresh.
 */
#include "app/features/scene_feature.h"
#include "play/players.h"
#include "shell/state/server_time.h"

namespace piecemeal {
namespace {

using testing::ElementsAre;

struct InfoPageTest : OnePlayer {
  void Reopen() {
    host.app.GoTo(PageId::Puzzle);
    RunFor(1s);
    host.app.GoTo(PageId::Info);
  }

  Shell& shell = host.app.GetShell();
  InfoPage& page = host.app.App().scene->table.infoPage;
  InstanceRef instance = host.Start(puzzle, {.size = {4, 2}});
};

TEST_F(InfoPageTest, CountsWhatIsOnTheBoardNowRatherThanWhatWasLastSaved) {
  host.Place(1, 1);
  // The server's clock runs a day ahead, so a creation time of noon on 8 March is shown as 3/7/21.
  shell.serverTime.serverTimeDelta = 86400;
  instance->creation_time = QDateTime(QDate(2021, 3, 8), QTime(12, 0)).toSecsSinceEpoch();
  instance->num_connections_made = 5;
  Reopen();
  EXPECT_EQ(page.progressText, "12%");
  EXPECT_EQ(page.statsText,
            "Started on 3/7/21 by Ann\n"
            "Pieces placed: 1 of 8 (12%)\n"
            "Connections made: 5 of 10 (50%)\n");

  host.app.GoTo(PageId::Puzzle);
  host.Place(2, 1);
  host.Place(3, 1);
  instance->completion_time = instance->creation_time + 86400;
  // 125.9 s beyond the 30 hours are 2 min 5.9 s, and the fraction is dropped.
  instance->time_elapsed = 30 * 3600 + 125.9;
  Reopen();
  // Three of 8 is 37.5%: the short text cuts it to 37, while the long one rounds it to 38.
  EXPECT_EQ(page.progressText, "37%");
  EXPECT_TRUE(page.statsText.contains("3 of 8 (38%)"));
  EXPECT_TRUE(page.statsText.endsWith("Finished on 3/8/21, in 30 h 2 min 5 s\n"));
}

TEST_F(InfoPageTest, RanksThePlayersAndAlwaysListsTheLocalOne) {
  shell.registry.usernameMap.insert({{70, "Bob"}, {71, "Cy"}});
  // Shares are taken of all 10 connections in a 4 by 2 grid (6 across and 4 down), not of the 9
  // made here. Member 72 has no entry in usernameMap.
  instance->num_connections_made_by_member = {{70, 2}, {71, 6}, {72, 1}};
  Reopen();
  QStringList rows;
  for (const PlayerConnectionsEntry* row : page.Ranking()->Rows()) {
    rows.append(row->usernameText + ' ' + row->connectionsText);
  }
  EXPECT_THAT(rows, ElementsAre("Cy 6 (60%)", "Bob 2 (20%)", "<unknown> 1 (10%)", "Ann 0 (0%)"));
}

TEST(PuzzleLink, OnlyTheFeaturedArtistHasOneToFallBackOn) {
  const struct {
    const char* artist;
    const char* own;
    const char* expected;
  } cases[] = {{"Ann", "", ""}, {"A. Druv", "", "default"}, {"A. Druv", "own", "own"}};
  for (const auto& each : cases) {
    PuzzleInfo info;
    info.artist = each.artist;
    info.link_url = each.own;
    EXPECT_EQ(info.GetLink("default"), each.expected);
  }
}

}  // namespace
}  // namespace piecemeal

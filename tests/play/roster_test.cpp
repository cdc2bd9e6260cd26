/*
 * Checks who is shown as being at a table: how players join, leave and are removed, and how the
 * list of name tags orders, shortens, places and colours its tags. The first tests play with whole
 * apps and follow a change from one player's action to the other's banner, list and puzzle record.
 * The NameTags tests need no second app, since they hand made-up members to a list through
 * Populate and read the tags back. Tags are found again by user ID, and they survive a new
 * Populate with the same members.
 */
#include "players.h"
#include "shell/news.h"
#include "shell/state/user_flags.h"
#include "support/window/test_window.h"

namespace piecemeal {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Gives the names as the tags show them, so a shortened tag yields its initials, in the order of
// the list.
QStringList TagTexts(const PlayerList& _list) {
  QStringList texts;
  for (const auto& tag : _list.Tags()) texts << tag->NameText();
  return texts;
}

TEST_F(HostAndGuest, ArrivalsAndDeparturesAreShownAndAnnounced) {
  // The invitation is there so that joining can be seen to use it up: Bob moves from the invited
  // to the players.
  instance->invited = {guest.app.UserID()};
  guest.Join(host);
  EXPECT_EQ(host.app.Banner(), host.app.Text("Messages/username_joined", {{"username", "Bob"}}));
  EXPECT_EQ(guest.app.Banner(), "");
  EXPECT_THAT(TagTexts(host.GetPlay().playerList), ElementsAre("Bob"));
  EXPECT_THAT(instance->players, ElementsAre(host.app.UserID(), guest.app.UserID()));
  EXPECT_THAT(instance->invited, IsEmpty());

  guest.Leave();
  RunFrame();
  EXPECT_EQ(host.app.Banner(), host.app.Text("Messages/username_left", {{"username", "Bob"}}));
  EXPECT_THAT(TagTexts(host.GetPlay().playerList), IsEmpty());
  EXPECT_FALSE(host.GetPlay().roster.UserIsOnline(guest.app.UserID()));
}

TEST_F(TwoPlayers, ARemovedPlayerLeavesWithoutASaveAndCannotComeBack) {
  PuzzlePlayer bystander(*this, "Cleo");
  bystander.Join(host);
  guest.Place(1, 1);
  // Counted after a move, when an ordinary departure would have uploaded a save. An equal count at
  // the end shows that the removal did not.
  const int uploads = guest.app.http.Count("save_state");

  host.GetPlay().removal.ConfirmRemovePlayer(guest.app.UserID(), "Sure?");
  host.app.Decline();
  RunFor(200ms);
  EXPECT_TRUE(guest.IsAtTable());
  host.GetPlay().removal.ConfirmRemovePlayer(guest.app.UserID(), "Sure?");
  host.app.Agree();
  RunFor(200ms);

  // Agree returns the text of the dialog it answers, so this line checks the notice and dismisses
  // it as well.
  EXPECT_EQ(guest.app.Agree(), guest.app.Text("Messages/removed_by_host"));
  EXPECT_EQ(guest.app.CurrentPage(), PageId::Home);
  EXPECT_EQ(guest.app.http.Count("save_state"), uploads);
  EXPECT_THAT(guest.app.GetShell().registry.puzzle_instance_list, IsEmpty());
  for (const PuzzlePlayer* stays : {&host, &bystander}) {
    EXPECT_THAT(stays->Instance()->players, ElementsAre(host.app.UserID(), bystander.app.UserID()));
  }

  guest.GetPlay().entry.JoinPuzzleByCode(instance->join_code);
  RunFor(200ms);
  EXPECT_EQ(guest.app.Dialog(), guest.app.Text("Messages/blocked_by_host"));
}

TEST_F(TwoPlayers, OnlyTheHostRemovesPlayers) {
  guest.GetPlay().removal.ConfirmRemovePlayer(host.app.UserID(), "Sure?");
  guest.app.Agree();
  for (const char* command : {"user_removed", "target_user_removed"}) {
    // Placeholder {1} is used twice, so the guest is both the sender and the one to be removed.
    // The host's app has to keep both players, because the message does not come from the host.
    host.app.link.Inject(fmt::format(
        R"({{"command":"{0}","sender_user_id":{1},"puzzle_instance_id":{2},"target_user_id":{1}}})",
        command, guest.app.UserID(), instance->id));
  }
  RunFor(200ms);
  EXPECT_EQ(guest.app.Dialog(), guest.app.Text("Messages/only_host_can_remove"));
  EXPECT_TRUE(host.IsAtTable());
  EXPECT_EQ(instance->players.size(), 2);
}

TEST_F(TwoPlayers, ATagIsDrawnWhereTheListPutsItAndReportsItsTap) {
  TestWindow window(*this, host.app);
  PlayerList& list = host.GetPlay().playerList;
  std::vector<int> tapped;
  QObject::connect(&list, &PlayerList::TagClicked, &list, [&](int _userID, QPointF _topCentre) {
    tapped.push_back(_userID);
    // A single tag is centred in its row, so the reported point lies near the middle of the
    // window.
    EXPECT_NEAR(_topCentre.x(), TestWindow::WIDE.width() / 2.0, 10);
  });
  window.Click("Bob");
  EXPECT_THAT(tapped, ElementsAre(guest.app.UserID()));
  window.Screenshot("name-tag");

  guest.Leave();
  // Lets the window redraw without the tag. A binding that still reached for it would leave a
  // warning.
  window.Settle();
  EXPECT_THAT(window.Warnings(), IsEmpty());
}

struct NameTags : OnePlayer {
  static constexpr int FIRST_ID = 1000;

  // Members are online and numbered from FIRST_ID in the order given, so the second name belongs
  // to 1001.
  void Show(const QStringList& _names) {
    std::vector<UserInfo> members;
    for (const QString& name : _names)
      members.push_back({FIRST_ID + int(members.size()), name, true});
    list.Populate(members);
  }

  PlayerList& list = host.GetPlay().workshopPlayerList;
};

TEST_F(NameTags, TheOthersWhoAreOnlineGetOneTagEachInTheOrderOfTheirNames) {
  // Holds an offline member, the viewer and a double entry, none of which may add a tag. Comparing
  // bare character codes would put "Zoe" first and "émile" last, so the expected order also shows
  // that case and accents are handled as in a dictionary.
  std::vector<UserInfo> members = {{901, "Zoe", true},  {host.app.UserID(), "Ann", true},
                                   {902, "Max", false}, {903, "émile", true},
                                   {901, "Zoe", true},  {904, "bob", true}};
  list.Populate(members);
  EXPECT_THAT(TagTexts(list), ElementsAre("bob", "émile", "Zoe"));

  const PlayerName* kept = list.TagOf(901);
  list.Populate(members);
  // Compares addresses: the tag itself is kept, not replaced by an equal one.
  EXPECT_EQ(list.TagOf(901), kept);
  emit host.app.GetShell().news.userRenamed(904, "Robert");
  // A new name is shown in place. "Robert" stays in front of "émile" until the list is populated
  // again.
  EXPECT_THAT(TagTexts(list), ElementsAre("Robert", "émile", "Zoe"));
}

TEST_F(NameTags, ACrowdOrATallScreenGetsInitialsExceptAfterATap) {
  Show(QStringList(12, "Mary Lamb"));
  EXPECT_EQ(TagTexts(list)[0], "Mary Lamb");
  Show(QStringList(13, "Mary Lamb"));
  EXPECT_EQ(TagTexts(list)[0], "ML");

  Show({"Mary Lamb"});
  host.app.device.screenSize = {360, 640};
  RunFrame();
  EXPECT_EQ(TagTexts(list)[0], "ML");
  list.TagOf(FIRST_ID)->OnClick({});
  // The full name is still there 4.75 s after the tap and gone at 5.25 s, so it lasts about five
  // seconds.
  RunFor(4750ms, SLOW_FRAME);
  EXPECT_EQ(TagTexts(list)[0], "Mary Lamb");
  RunFor(500ms, SLOW_FRAME);
  EXPECT_EQ(TagTexts(list)[0], "ML");
}

TEST_F(NameTags, RowsAreFilledGreedilyAndCentred) {
  Show({"a", "b", "c", "d"});
  list.SetWidth(200);
  std::vector<QPointF> positions;
  for (int id = FIRST_ID; const double width : {94, 94, 300, 44}) {
    list.TagOf(id++)->setProperty("preferredWidth", width);
  }
  for (const auto& tag : list.Tags()) positions.push_back(tag->Position());
  // Each tag takes up its width and 6 more on its left. Two of 94 therefore fill the 200 exactly,
  // at 6 and 106. The one of 300 gets a row of its own and sticks out on both sides: (200 - 306) /
  // 2 + 6 = -47. The last lands at (200 - 50) / 2 + 6 = 81. Rows are 38 apart from 5 on, so three
  // of them end at 119.
  EXPECT_THAT(positions,
              ElementsAre(QPointF(6, 5), QPointF(106, 5), QPointF(-47, 43), QPointF(81, 81)));
  EXPECT_EQ(list.Height(), 119);
}

TEST_F(NameTags, IconsOutlastARebuild) {
  Show({"Bob"});
  // Still used after the second Show, which is valid because a member who stays keeps the same
  // tag.
  const PlayerName& tag = *list.TagOf(FIRST_ID);
  host.app.GetShell().userFlags.SetUserLocalMuteState(FIRST_ID, true);
  list.SetAllMuteStates(true);
  list.SetAllHandRaisedStates(true);
  const auto icons = [&] {
    return std::array{tag.ShowsMuted(), tag.ShowsHandRaised(), tag.ShowsLocalMuted()};
  };
  EXPECT_THAT(icons(), ElementsAre(true, true, true));
  Show({"Bob"});
  EXPECT_THAT(icons(), ElementsAre(true, true, true));
}

TEST_F(NameTags, TheBackgroundBrightensInTwentySteps) {
  Show({"Bob"});
  // Step 10 gives a red of 0.8 * 10 / 19, about 0.42. Volumes above 1 stay at the last step, so 7
  // looks like 1.
  for (const auto& [volume, step] :
       std::initializer_list<std::pair<double, int>>{{0.09, 0}, {0.5, 10}, {1, 19}, {7, 19}}) {
    list.DisplayVolume(FIRST_ID, volume);
    EXPECT_NEAR(list.TagOf(FIRST_ID)->Background().redF(), 0.8 * step / 19, 0.001) << volume;
  }
}

}  // namespace
}  // namespace piecemeal

/*
 * Checks what the host's controls in the lobby do for everybody: the title, the join code,
 * microphones and hands. The host acts through the page's handlers, Exchange lets the request and
 * then the event through, and the result is read from Bob's app as well as the host's. A new title
 * goes to the web service first and is announced to the group once that has agreed, which is why
 * two of the tests hold replies back.
 */
#include "shell/state/user_flags.h"
#include "workshops/workshop_fixture.h"

namespace piecemeal {
namespace {

using testing::IsEmpty;

struct Lobby : WorkshopTest {
  void Rename(const QString& _typed) {
    lobby.titleInput = _typed;
    lobby.OnEndEdit_Title();
    Exchange();
  }

  Attendee& bob = Admit("Bob");
};

TEST_F(Lobby, AValidTitleReachesEverybodyAndAnInvalidOneIsTakenBack) {
  const QString quoted = R"(<b>"Boats" \ tides</b>)";
  const QString longest(WorkshopPage::MAX_TITLE_LENGTH, 'x');
  // The requests are counted from the start of the test. The first edit is trimmed and sent; the
  // same title again, a blank one and one that is a character too long send nothing, so the count
  // stays at 1 until the longest allowed title makes it 2. The tags, quotes and backslash have to
  // arrive unaltered.
  const struct {
    QString typed;
    QString shown;
    int requests;
  } edits[] = {{"  " + quoted + " ", quoted, 1},
               {quoted, quoted, 1},
               {"   ", quoted, 1},
               {longest + "x", quoted, 1},
               {longest, longest, 2}};
  for (const auto& [typed, shown, requests] : edits) {
    Rename(typed);
    EXPECT_EQ(lobby.titleInput, shown);
    EXPECT_EQ(bob.Lobby().titleText, shown);
    EXPECT_EQ(bob.Directory().rows[0].titleText, shown);
    EXPECT_EQ(host.app.http.Count("modify_workshop"), requests);
  }
}

TEST_F(Lobby, AFailedChangeIsNotAnnouncedBecauseAnotherOneSucceeded) {
  host.app.http.Hold("modify_workshop");
  lobby.rooms.OnClick_OpenCloseButton();
  // Set after the request to open has gone out and before the one for the title, so the first
  // succeeds and the second is refused.
  host.app.http.Answer("modify_workshop", R"({"success":"false","message":"busy"})");
  Rename("Never stored");
  host.app.http.Release("modify_workshop");
  Exchange();

  EXPECT_TRUE(bob.Lobby().rooms.IsOpen());
  EXPECT_EQ(bob.Lobby().titleText, "Ann's workshop");
  EXPECT_EQ(lobby.titleInput, "Never stored");
  EXPECT_EQ(host.app.Dialog(), host.app.Text("Messages/error") + " 'busy'");
}

TEST_F(Lobby, RepliesThatComeAfterLeavingChangeNothingInTheNextWorkshop) {
  for (const char* endpoint : {"modify_workshop", "reset_workshop"}) host.app.http.Hold(endpoint);
  Rename("For the first workshop");
  lobby.OnClick_ResetWorkshop();
  host.app.Agree();

  host.Membership().ExitWorkshop();
  host.app.GoTo(PageId::Workshops);
  host.Directory().OnClick_CreateWorkshop();
  host.app.Agree();
  AwaitLobby(host);
  // Read before the held replies come in, for they belong to the workshop that the host has left.
  const QString code = lobby.JoinCodeText();
  for (const char* endpoint : {"modify_workshop", "reset_workshop"})
    host.app.http.Release(endpoint);
  Exchange();
  EXPECT_THAT(host.app.link.Sent("workshop_change_title"), IsEmpty());
  EXPECT_EQ(lobby.JoinCodeText(), code);
}

TEST_F(Lobby, OnlyTheNewCodeLetsPeopleInAfterAReset) {
  // A copy, because the reset gives the workshop another code.
  const QString oldCode = host.Workshop()->join_code;
  lobby.OnClick_ResetWorkshop();
  host.app.Agree();
  Exchange();
  EXPECT_EQ(lobby.JoinCodeText(), "Join code: " + host.Workshop()->join_code.toLower());

  bob.Membership().ExitWorkshop();
  bob.Membership().JoinWorkshopByCode(oldCode);
  Exchange();
  EXPECT_EQ(bob.app.Agree(), bob.app.Text("Messages/no_workshop_with_join_code"));
  EXPECT_TRUE(Admit("Cy").IsInLobby());
}

TEST_F(Lobby, TheHostSetsEverybodysMicrophoneAndHandButTheirOwn) {
  // These are references, so the checks below read the state of the moment.
  const UserFlags& own = host.GetShell().userFlags;
  const UserFlags& bobs = bob.GetShell().userFlags;
  const PlayerName& tag = *host.GetPlay().workshopPlayerList.TagOf(bob.Id());
  for (const Attendee* attendee : {&host, &bob}) attendee->GetPlay().floor.OnClick_RaiseHand(true);
  lobby.OnClick_MuteAllButton();
  Exchange();
  EXPECT_TRUE(bobs.voiceMuted && tag.ShowsMuted() && tag.ShowsHandRaised());
  EXPECT_FALSE(own.voiceMuted);

  lobby.OnClick_UnmuteAllButton();
  lobby.OnClick_LowerAllHandsButton();
  Exchange();
  EXPECT_FALSE(bobs.voiceMuted || bobs.handRaised || tag.ShowsMuted() || tag.ShowsHandRaised());
  EXPECT_TRUE(own.handRaised);
}

TEST_F(Lobby, TagsShowHandsAndMicrophonesAsTheyAreWhoeverComesAndGoes) {
  const std::vector<int> rooms = PrepareBreakouts(1);
  const auto icons = [](const Attendee& _of, const Attendee& _seenBy) {
    const PlayerName& tag = *_seenBy.GetPlay().workshopPlayerList.TagOf(_of.Id());
    return std::string(tag.ShowsMuted() ? "muted" : "") + (tag.ShowsHandRaised() ? "hand" : "");
  };
  bob.GetPlay().floor.OnClick_RaiseHand(true);
  host.GetPlay().floor.OnClick_Mute(true);
  Exchange();
  // A newcomer must not reset the icons that the others already show.
  Admit("Cy");
  EXPECT_EQ(icons(bob, host), "hand");
  EXPECT_EQ(icons(host, bob), "muted");

  // Going to a table lowers Bob's hand, and the lobby hears nothing of what he does there.
  bob.Lobby().rooms.JoinBreakout(rooms[0]);
  bob.AwaitTable();
  bob.GetPlay().floor.OnClick_Mute(true);
  bob.Leave();
  AwaitLobby(bob);
  Exchange();
  // Bob muted himself at the table, so the host learns of it from what Bob's return tells the
  // lobby. Bob in turn finds the host still muted.
  EXPECT_EQ(icons(bob, host), "muted");
  EXPECT_EQ(icons(host, bob), "muted");
}

}  // namespace
}  // namespace piecemeal

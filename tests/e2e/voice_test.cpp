/*
 * Runs four players at two tables, Ada with Bo and Cy with Dee, each with a sound card of their
 * own. Bo and Dee sing different notes, so a note heard on a card tells whose voice arrived. The
 * test then mutes and unmutes Bo in three ways and checks after each step both the sound on Ada's
 * card and the light on his name tag.
 */
#include "e2e/journey.h"
#include "support/voice/virtual_sound_card.h"

namespace piecemeal::e2e {
namespace {

constexpr double BOS_NOTE = 400;
constexpr double DEES_NOTE = 1100;

/// How bright the background of a name tag is, from 0 to 255.
int Glow(Player& _viewer, const QString& _name) {
  const QRect tag = _viewer.WaitFor(_name, "push button").bounds;
  // Samples a fifth of the tag's height in from its left edge, at mid-height.
  return qGray(
      _viewer.Screen().Screenshot().pixel(tag.left() + tag.height() / 5, tag.center().y()));
}

TEST_F(Journey, AVoiceCarriesToItsOwnTableOnlyAndFallsSilentWhenMuted) {
  VirtualSoundCard adasCard;
  VirtualSoundCard bosCard;
  VirtualSoundCard cysCard;
  VirtualSoundCard deesCard;
  Player& ada = Arrive("Ada", {{"PULSE_SERVER", adasCard.Address()}});
  Player& bo = Arrive("Bo", {{"PULSE_SERVER", bosCard.Address()}});
  Player& cy = Arrive("Cy", {{"PULSE_SERVER", cysCard.Address()}});
  Player& dee = Arrive("Dee", {{"PULSE_SERVER", deesCard.Address()}});
  for (Player* player : {&ada, &bo, &cy, &dee}) Introduce(*player);
  Join(bo, StartPuzzle(ada));
  Join(dee, StartPuzzle(cy));

  // Has to be measured before Bo starts to sing, since it is the dark level that his lit tag is
  // compared with.
  const int litAbove = Glow(ada, "Bo") + 30;
  const auto expectBoHeard = [&](bool _heard, const char* _when) {
    SCOPED_TRACE(_when);
    ASSERT_TRUE(_heard ? adasCard.Hears(BOS_NOTE) : adasCard.StopsHearing(BOS_NOTE));
    ada.WaitUntil("Bo's tag to follow his voice",
                  [&] { return (Glow(ada, "Bo") > litAbove) == _heard; });
  };
  const auto chooseForBo = [&](const QString& _entry) {
    ada.Click("Bo");
    ada.Click(_entry);
    ada.WaitUntilGone(_entry);
  };

  bosCard.Sing(BOS_NOTE);
  deesCard.Sing(DEES_NOTE);
  expectBoHeard(true, "at first");
  EXPECT_TRUE(cysCard.Hears(DEES_NOTE));
  // The two checks before this one prove that both notes are really sounding, so silence here
  // means the tables are kept apart.
  EXPECT_TRUE(cysCard.StopsHearing(BOS_NOTE));
  EXPECT_TRUE(adasCard.StopsHearing(DEES_NOTE));

  bo.Click("Mute your microphone");
  expectBoHeard(false, "muted by himself");
  bo.Click("Unmute your microphone");
  expectBoHeard(true, "unmuted by himself");

  chooseForBo("Mute for me");
  expectBoHeard(false, "muted by Ada for herself");
  chooseForBo("Unmute for me");
  expectBoHeard(true, "unmuted by Ada");

  chooseForBo("Mute for everyone");
  expectBoHeard(false, "muted on the host's command");
  // A mute by the host flips Bo's own button too.
  bo.WaitFor("Unmute your microphone");

  EXPECT_TRUE(cy.Quit()) << "in the middle of a conversation";
}

}  // namespace
}  // namespace piecemeal::e2e

/*
 * Runs the desktop voice client against a virtual sound card while another talker listens in the
 * same channel. The server's address must be in the environment before the voice system is made.
 */
#include <gmock/gmock.h>

#include "support/voice/virtual_sound_card.h"
#include "support/voice/voice_stage.h"
#include "support/wait_for.h"

namespace piecemeal {
namespace {

TEST(SystemAudio, SurvivesOrdersThatPileUpWhileItsStreamsClose) {
  VirtualSoundCard card;
  qputenv("PULSE_SERVER", card.Address().toUtf8());
  VoiceStage stage;
  DesktopVoice system;
  Talker ada;
  Talker bo;
  ada.client = system.MakeClient(ada);
  const auto join = [&](Talker& _talker, int _userID) {
    stage.Seat(_userID, {.gameID = 1});
    _talker.Join(stage.LoginOf(_userID), stage.Token(_userID, "channel-1-1"));
    return WaitFor([&] { return _talker.Pump(), _talker.IsInChannel(); });
  };
  ASSERT_TRUE(join(bo, 2));
  card.Sing(400);

  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(join(ada, 1));
    // The orders come faster than streams can open and close; the last one unmutes, so Ada must be
    // heard in the end.
    for (const bool muted : {true, false, true, false}) ada.client->SetInputMuted(muted);
    EXPECT_TRUE(bo.audio.Hears(400, [&] { bo.Pump(); }));
    ada.client->Logout();
  }
  ada.client.reset();
}

}  // namespace
}  // namespace piecemeal

/*
 * Lets up to three talkers log in, join a channel and hear each other through a voice stage that
 * the fixture itself provides. States and callbacks reach a talker when it is pumped, whereas
 * sound flows without that, so most waits pump all three. Each talker has its own pretended
 * microphone and speaker, and tones tell who is heard.
 */
#include <thread>

#include <gmock/gmock.h>

#include "support/log_capture.h"
#include "support/voice/tones.h"
#include "support/voice/voice_stage.h"
#include "support/wait_for.h"

namespace piecemeal {
namespace {

constexpr double LOW = 400;
// The overtones of 400 fall at 800 and 1200, so a distorted low tone isn't taken for this one.
constexpr double HIGH = 1100;
// The name under which the others know the user with ID 1; user 2 is "seg1-user2" in the same way.
const std::string ADA = "seg1-user1";

class VoiceLayer : public testing::Test, public VoiceStage {
 protected:
  // The seat comes first, because the channel token only opens the game in which the user sits. A
  // failed ASSERT leaves this function alone, and the test that called it goes on.
  void Join(Talker& _talker, int _userID) {
    Seat(_userID, {.gameID = 100});
    _talker.Join(LoginOf(_userID), Token(_userID, "channel-1-100"));
    ASSERT_TRUE(Eventually([&] { return _talker.IsInChannel(); })) << _talker.error;
  }

  bool Eventually(const std::function<bool()>& _condition) {
    return WaitFor([&] {
      pump();
      return _condition();
    });
  }

  Talker ada;
  Talker bo;
  Talker cy;
  // Pumps all three, whether or not they have joined, so a test needn't say who takes part.
  const std::function<void()> pump = [this] {
    for (Talker* talker : {&ada, &bo, &cy}) talker->Pump();
  };
};

TEST_F(VoiceLayer, MixesTheOthersAndReportsHowLoudEachIs) {
  Join(ada, 1);
  Join(bo, 2);
  Join(cy, 3);
  ada.audio.Sing(LOW);
  EXPECT_TRUE(cy.audio.Hears(LOW, pump));
  EXPECT_EQ(FramesWithTone(LOW, ada.audio.TakeRecording().samples), 0) << "one's own voice";

  bo.audio.Sing(HIGH);
  EXPECT_TRUE(cy.audio.Hears(HIGH, pump));
  // Nobody is pumped during this wait, so the sound can't depend on it.
  EXPECT_TRUE(cy.audio.Hears(LOW, [] {})) << "while the main thread is busy";
  EXPECT_TRUE(Eventually([&] { return cy.energy[ADA] > 0.5; }));

  ada.audio.Sing(0);
  // Ada's level must fall to exactly 0 while Bo's stays up, so the levels are kept for each
  // speaker and not for the mix.
  EXPECT_TRUE(Eventually([&] { return cy.energy[ADA] == 0 && cy.energy["seg1-user2"] > 0.5; }));
}

TEST_F(VoiceLayer, TheMicrophoneIsOpenOnlyInAChannelAndUnmuted) {
  ada.audio.Sing(LOW);
  // Muted before there is a log-in, and the order must still hold once she is in the channel.
  ada.client->SetInputMuted(true);
  Join(ada, 1);
  Join(bo, 2);
  EXPECT_TRUE(bo.audio.StopsHearing(LOW, pump));
  EXPECT_FALSE(ada.audio.IsMicrophoneOpen());
  EXPECT_TRUE(bo.energy.empty()) << "nothing at all was sent";

  // The second round shows that a microphone that was closed by a mute can be opened again.
  for (int round = 0; round < 2; ++round) {
    ada.client->SetInputMuted(false);
    EXPECT_TRUE(bo.audio.Hears(LOW, pump));
    ada.client->SetInputMuted(true);
    EXPECT_TRUE(bo.audio.StopsHearing(LOW, pump));
  }

  EXPECT_TRUE(bo.audio.IsMicrophoneOpen());
  bo.client->Logout();
  EXPECT_TRUE(Eventually([&] { return !bo.audio.IsMicrophoneOpen(); }));
}

TEST_F(VoiceLayer, ALocalMuteOnArrivalLetsNoSoundThroughAndAffectsNobodyElse) {
  // Set before Bo joins, so that the mute is in place before the first sound from Ada could reach
  // him.
  bo.mutedOnArrival = {ADA};
  Join(ada, 1);
  Join(bo, 2);
  Join(cy, 3);
  ada.audio.Sing(LOW);
  // Only Cy is pumped here, so sound flows while Bo's main thread stands still. The recording
  // checked below covers that time too.
  EXPECT_TRUE(cy.audio.Hears(LOW, [&] { cy.Pump(); }));
  EXPECT_TRUE(cy.audio.Hears(LOW, pump));
  EXPECT_EQ(FramesWithTone(LOW, bo.audio.TakeRecording().samples), 0);

  // False, because nobody of that name is in the channel.
  EXPECT_FALSE(bo.client->SetLocalMute("seg1-user9", true));
  EXPECT_TRUE(bo.client->SetLocalMute(ADA, false));
  EXPECT_TRUE(bo.audio.Hears(LOW, pump));
}

TEST_F(VoiceLayer, MissingDevicesCostOneLineEachAndNothingMore) {
  const LogCapture log;
  bo.audio.hasMicrophone = false;
  cy.audio.hasMicrophone = cy.audio.hasSpeaker = false;
  Join(ada, 1);
  Join(bo, 2);
  Join(cy, 3);
  // Cy joins a second time, but the missing devices must not be reported again.
  Join(cy, 3);
  ada.audio.Sing(LOW);
  EXPECT_TRUE(bo.audio.Hears(LOW, pump));
  EXPECT_TRUE(Eventually([&] { return cy.energy[ADA] > 0.5; }));

  const QString text = QString::fromStdString(log.Text());
  // The full stop belongs to the text that is counted: without it, Cy's line about microphone or
  // speaker would match as well.
  EXPECT_EQ(text.count("Voice chat found no microphone."), 1);
  EXPECT_EQ(text.count("Voice chat found no microphone or speaker."), 1);
  EXPECT_FALSE(ada.client->MicrophoneMissing());
  EXPECT_TRUE(bo.client->MicrophoneMissing() && cy.client->MicrophoneMissing());
}

TEST_F(VoiceLayer, RefusalsAndBeingPutOutShowInTheStates) {
  ada.Join(LoginOf(1), "");
  bo.Join({.server = "nowhere"}, "");
  ASSERT_TRUE(Eventually([&] { return !ada.error.empty() && !bo.error.empty(); }));
  EXPECT_EQ(ada.client->LoginState(), VoiceLoginState::LOGGED_OUT);

  Join(ada, 1);
  // Seated without a game, Ada loses the channel and her microphone closes, but her log-in
  // remains.
  Seat(1, {});
  EXPECT_TRUE(Eventually([&] { return !ada.IsInChannel() && !ada.audio.IsMicrophoneOpen(); }));
  EXPECT_EQ(ada.client->LoginState(), VoiceLoginState::LOGGED_IN);

  // The token is the one that let her in before; it is refused now because her seat has changed.
  ada.client->BeginConnect(Token(1, "channel-1-100"),
                           [&](const std::string& _error) { ada.error = _error; });
  EXPECT_TRUE(Eventually([&] { return ada.error == "the relay refused the channel"; }));
}

TEST_F(VoiceLayer, ARelayThatIsGoneEndsTheLogInAndFailsTheNext) {
  // A stage of its own in an optional, so that it can be destroyed in the middle of the test while
  // the fixture's stage lives on. The log-in is copied out first, because Bo uses it afterwards.
  std::optional<VoiceStage> doomed(std::in_place);
  doomed->Seat(1, {.gameID = 100});
  const VoiceLogin login = doomed->LoginOf(1);
  ada.Join(login, doomed->Token(1, "channel-1-100"));
  ASSERT_TRUE(Eventually([&] { return ada.IsInChannel(); }));

  doomed.reset();
  bo.Join(login, "");
  EXPECT_TRUE(Eventually([&] { return ada.client->LoginState() == VoiceLoginState::LOGGED_OUT; }));
  EXPECT_FALSE(ada.audio.IsMicrophoneOpen());
  EXPECT_TRUE(Eventually([&] { return bo.error == "the relay does not answer"; }));
}

TEST_F(VoiceLayer, ALogInThatWasCalledOffNeverCallsBack) {
  Seat(1, {.gameID = 100});
  ada.client->BeginLogin(LoginOf(1), [](const std::string&) { ADD_FAILURE(); });
  // Time for an answer to arrive in the background. Nobody pumps meanwhile, so Logout has to drop
  // a callback that may already be waiting, or the Pump below would run it.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  ada.client->Logout();
  ada.Pump();
  EXPECT_EQ(ada.client->LoginState(), VoiceLoginState::LOGGED_OUT);
}

}  // namespace
}  // namespace piecemeal

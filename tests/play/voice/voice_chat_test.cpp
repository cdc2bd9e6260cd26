/*
 * Lets whole apps talk to each other through simulated headsets and checks who hears whom, in
 * which channel, and what tags and buttons show. One app sings a steady tone, and another's audio
 * is searched for that pitch. Sound needs real time while the apps live by their own clock, so
 * each wait keeps running short frames until its condition holds. Headsets are fitted before an
 * app is launched and are destroyed after it.
 */
#include "app/features/workshops_feature.h"
#include "company.h"
#include "link/network.h"
#include "platform/desktop/voice/desktop_voice.h"
#include "shell/connect_task.h"
#include "shell/news.h"
#include "shell/state/server_time.h"
#include "support/log_capture.h"
#include "support/voice/simulated_audio.h"
#include "support/voice/tones.h"
#include "support/wait_for.h"
#include "support/window/test_window.h"

namespace piecemeal {
namespace {

constexpr double PITCH = 400;

struct Headset {
  SimulatedAudio audio;
  // Built on audio, so it has to be declared after it; that also makes it the first to be
  // destroyed.
  DesktopVoice voice{audio};
};

/// A base class, so that they outlast the apps.
struct Headsets {
  // The apps keep pointers into this map. A std::map leaves its elements in place when others are
  // added, which a vector would not.
  std::map<const TestApp*, Headset> headsets;
};

/// Sound runs in real time, whatever the apps' clock does.
struct Voices : Headsets, Company {
  TestApp& Equip(TestApp& _app) {
    _app.voice = &headsets[&_app].voice;
    return _app;
  }
  TestApp& Arrive(const std::string& _name) { return Launch(Equip(AddDevice(_name))); }
  // Throws for an app that was never equipped, where the [] operator would quietly make a silent
  // new headset.
  SimulatedAudio& Audio(const TestApp& _app) { return headsets.at(&_app).audio; }

  bool Eventually(const std::function<bool()>& _condition) {
    return WaitFor([&] {
      pump();
      return _condition();
    });
  }
  bool ReachesChannel(const TestApp& _app, const std::string& _channel) {
    return Eventually([&] { return PlayOf(_app).voice.ConnectedChannel() == _channel; });
  }
  bool Hears(const TestApp& _app) { return Audio(_app).Hears(PITCH, pump); }
  bool StopsHearing(const TestApp& _app) { return Audio(_app).StopsHearing(PITCH, pump); }

  // Instance 9 gives "channel-1-9". The app must be at its table when asked, since the number is
  // read from its current state.
  static std::string ChannelOf(const TestApp& _app) {
    return "channel-1-" + std::to_string(PlayOf(_app).current.InstanceID());
  }

  /// Short frames, so that the apps do not sit idle for minutes of their own time.
  const std::function<void()> pump = [this] { RunFrame(2ms); };
  TestApp& ann = Arrive("Ann");
  TestApp& bob = Arrive("Bob");
};

TEST_F(Voices, AVoiceIsHeardAndLightsItsTagUntilItIsMutedInAnyOfThreeWays) {
  StartTable(ann);
  JoinTable(bob, ann);
  // Noted before Bob sings, as the unlit colour that later ones are compared with.
  const QColor dark = Tag(bob, ann).Background();
  const auto tagIsLit = [&](bool _lit) {
    return Eventually([&] { return (Tag(bob, ann).Background() != dark) == _lit; });
  };
  const auto flip = [&] { PlayOf(bob).floor.OnClick_Mute(true); };
  // Each pair is a way to mute and the way to undo it. After the host's MuteToAll it is Bob who
  // opens his microphone again, with his own button.
  const std::pair<std::function<void()>, std::function<void()>> ways[] = {
      {flip, flip},
      {[&] { Choose(ann, bob, CtxtMenu::Mute); }, [&] { Choose(ann, bob, CtxtMenu::UnMute); }},
      {[&] { Choose(ann, bob, CtxtMenu::MuteToAll); }, flip},
  };

  Audio(bob).Sing(PITCH);
  for (const auto& [mute, unmute] : ways) {
    // Hearing the tone here also proves that the round before was really undone.
    ASSERT_TRUE(Hears(ann));
    EXPECT_TRUE(tagIsLit(true));
    mute();
    EXPECT_TRUE(StopsHearing(ann));
    EXPECT_TRUE(tagIsLit(false));
    unmute();
  }
}

TEST_F(Voices, TheMicrophoneIsClosedWithoutCompanyAndWhenMutedBeforehand) {
  PlayOf(bob).floor.OnClick_Mute(true);
  StartTable(ann);
  EXPECT_EQ(PlayOf(ann).voice.ShouldBeConnectedToVoiceChannel(), "");

  JoinTable(bob, ann);
  // Both have to be connected before the microphones are compared; otherwise Bob's could be closed
  // just because he had not arrived yet.
  ASSERT_TRUE(ReachesChannel(ann, ChannelOf(ann)) && ReachesChannel(bob, ChannelOf(ann)));
  EXPECT_TRUE(Audio(ann).IsMicrophoneOpen());
  EXPECT_FALSE(Audio(bob).IsMicrophoneOpen());

  emit ann.GetShell().news.paused();
  EXPECT_TRUE(Eventually([&] { return !Audio(ann).IsMicrophoneOpen(); }));
  emit ann.GetShell().news.resumed();
  EXPECT_TRUE(ReachesChannel(ann, ChannelOf(ann)));

  // This leaves Ann alone at the table, which has to close her microphone although she did nothing
  // herself.
  PlayOf(bob).session.ExitPuzzle();
  EXPECT_TRUE(Eventually([&] { return !Audio(ann).IsMicrophoneOpen(); }));
  EXPECT_EQ(PlayOf(bob).voice.ConnectedChannel(), "");
}

TEST_F(Voices, TheMuteButtonTellsOfAMissingMicrophone) {
  Audio(bob).hasMicrophone = false;
  StartTable(ann);
  JoinTable(bob, ann);
  // Lacking a microphone does not keep Bob out of the channel, where he can still listen.
  ASSERT_TRUE(ReachesChannel(bob, ChannelOf(ann)));
  EXPECT_TRUE(Eventually([&] { return PlayOf(bob).floor.MicrophoneMissing(); }));
  EXPECT_FALSE(PlayOf(ann).floor.MicrophoneMissing());

  TestWindow window(*this, bob);
  EXPECT_TRUE(window.Shows(bob.Text("Voice/no_microphone")));
  EXPECT_FALSE(window.Shows(bob.Text("Voice/mute")));
}

TEST_F(Voices, ALocalMuteOutlastsLeavingAndComingBack) {
  StartTable(ann);
  JoinTable(bob, ann);
  Choose(ann, bob, CtxtMenu::Mute);
  PlayOf(bob).session.ExitPuzzle();
  RunFor(3s);
  JoinTable(bob, ann);
  TestApp& cy = Arrive("Cy");
  JoinTable(cy, ann);
  ASSERT_TRUE(ReachesChannel(ann, ChannelOf(ann)));

  Audio(bob).Sing(PITCH);
  // Cy is the control: the tone does leave Bob's app, so its absence from Ann's recording must
  // come from her mute.
  EXPECT_TRUE(Hears(cy));
  EXPECT_EQ(FramesWithTone(PITCH, Audio(ann).TakeRecording().samples), 0);
}

TEST_F(Voices, TheCheckRejoinsAChannelThatWasLost) {
  // Bob's tokens are good for only a minute, after which the relay puts him out.
  bob.GetShell().serverTime.serverTimeDelta -=
      std::chrono::seconds(VoiceChat::TOKEN_LIFETIME - 1min).count();
  const LogCapture log;
  const auto joins = [&] {
    return QString::fromStdString(log.Text()).count("Joined voice channel");
  };
  StartTable(ann);
  JoinTable(bob, ann);
  // One join each for Ann and Bob.
  ASSERT_TRUE(Eventually([&] { return joins() == 2; }));
  // One second more than Bob's token has left, counted on the apps' clock. A third join in the log
  // is then the return to the channel.
  RunFor(61s, SLOW_FRAME);
  ASSERT_TRUE(Eventually([&] { return joins() > 2; }));

  Audio(bob).Sing(PITCH);
  EXPECT_TRUE(Hears(ann));
}

TEST_F(Voices, AnotherUserOnTheSameDeviceSpeaksUnderTheirOwnName) {
  StartTable(ann);
  JoinTable(bob, ann);
  ASSERT_TRUE(ReachesChannel(bob, ChannelOf(ann)));
  PlayOf(bob).session.ExitPuzzle();

  const int earlierUser = bob.UserID();
  WebUser device = WebUserOf(bob);
  device.Get("create_password",
             {{"username", "Bob"}, {"password", "long enough"}, {"email", "bob@example.org"}});
  bob.GetShell().network.CloseSocket();
  bob.GetShell().connectTask.Connect();
  // Both conditions are needed: the id shows that the new user has arrived, the socket that the
  // app can join a table again.
  ASSERT_TRUE(RunUntil(
      [&] { return bob.UserID() != earlierUser && bob.GetShell().network.SocketReady(); }));

  JoinTable(bob, ann);
  const QColor dark = Tag(bob, ann).Background();
  Audio(bob).Sing(PITCH);
  // The tag is looked up by the new id, so it lights up only if the voice arrives under that id.
  EXPECT_TRUE(Eventually([&] { return Tag(bob, ann).Background() != dark; }));
}

TEST_F(Voices, WithoutARelayTheGameGoesOnAndOneLineIsLogged) {
  const LogCapture log;
  TestApp& cy = Equip(AddDevice("Cy"));
  // Set before the launch, so that Cy's very first attempt to connect already fails.
  cy.settings.voice.server = "no port";
  StartTable(ann);
  JoinTable(Launch(cy), ann);
  ASSERT_TRUE(Eventually([&] { return log.Contains("BeginLogin() exception"); }));

  // The next roster brings another attempt.
  JoinTable(bob, ann);
  Audio(bob).Sing(PITCH);
  EXPECT_TRUE(Hears(ann));
  // Bob's arrival changed the roster and so caused a second attempt, which must not add another
  // line.
  EXPECT_EQ(QString::fromStdString(log.Text()).count("exception: "), 1);
  EXPECT_EQ(cy.CurrentPage(), PageId::Puzzle);
  EXPECT_EQ(cy.Dialog(), "");
  EXPECT_TRUE(log.Contains(R"("voice_key":"***")"));
}

TEST_F(Voices, AVoiceFollowsItsOwnerFromTheLobbyToATableAndBack) {
  TestApp& cy = Arrive("Cy");
  // The right to host has to be granted before the workshop is requested.
  server.LetHost(ann.UserID());
  const QString code = WebUserOf(ann).PostForm("start_workshop")["workshop"]["join_code"].Text();
  for (TestApp* app : {&ann, &bob, &cy}) {
    app->App().workshops->membership.JoinWorkshopByCode(code);
    ASSERT_TRUE(RunUntil([&] { return app->CurrentPage() == PageId::Workshop; }));
  }
  // This tag belongs to the workshop's list, not the table's, and exists once Bob has joined the
  // workshop.
  const PlayerName& tag = *PlayOf(ann).workshopPlayerList.TagOf(bob.UserID());
  const QColor dark = tag.Background();
  Audio(bob).Sing(PITCH);
  EXPECT_TRUE(Hears(ann));
  EXPECT_TRUE(Eventually([&] { return tag.Background() != dark; }));

  StartTable(bob);
  JoinTable(cy, bob);
  ASSERT_TRUE(ReachesChannel(cy, ChannelOf(bob)));
  EXPECT_TRUE(Hears(cy));
  // Ann stayed behind in the workshop, so Bob's voice has to leave her when he sits down at his
  // table.
  EXPECT_TRUE(StopsHearing(ann));

  PlayOf(bob).session.ExitPuzzle();
  // Bob has been singing all along, so hearing him again takes nothing but his return to the
  // workshop's channel.
  EXPECT_TRUE(Hears(ann));
}

TEST_F(Voices, APuzzlesChannelComesBeforeItsWorkshops) {
  Current& current = ann.GetShell().current;
  const VoiceChat& voice = PlayOf(ann).voice;
  // The state is written by hand and only the wanted channel is asked for, so no connection is
  // needed.
  current.workshop = std::make_shared<WorkshopInfo>();
  current.workshop->id = 7;
  current.workshop_member_info_list.resize(1);
  EXPECT_EQ(voice.ShouldBeConnectedToVoiceChannel(), "");
  current.workshop_member_info_list.resize(2);
  EXPECT_EQ(voice.ShouldBeConnectedToVoiceChannel(), "channel-workshop-1-7");

  // The puzzle takes precedence as soon as joining is attempted. Ann is alone there, yet she does
  // not fall back to the workshop's two members.
  PlayOf(ann).current.attempt.attemptToJoinPuzzleInstanceID = 9;
  EXPECT_EQ(voice.ShouldBeConnectedToVoiceChannel(), "") << "alone in the breakout";
  current.member_info_list.resize(2);
  EXPECT_EQ(voice.ShouldBeConnectedToVoiceChannel(), "channel-1-9");
}

}  // namespace
}  // namespace piecemeal

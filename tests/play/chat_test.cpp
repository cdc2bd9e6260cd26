/*
 * Types messages at the host's table and reads them in the chat panels of both players. The tests
 * follow a message through sending, cutting, escaping and muting, and see where it goes in a
 * workshop. The host is Ann, whose name begins each line of the log.
 */
#include "app/features/scene_feature.h"
#include "base/json_writer.h"
#include "play/players.h"
#include "shell/state/current.h"
#include "shell/state/user_flags.h"

namespace piecemeal {
namespace {

using testing::HasSubstr;

struct ChatTest : TwoPlayers {
  // Sends from the host and runs a frame, after which the guest has the message too. An empty text
  // must also be accepted, though it adds no line.
  void Say(const QString& _text) {
    EXPECT_TRUE(hostChat.OnClick_Send(_text));
    RunFrame();
  }

  ChatPanel& hostChat = host.app.App().scene->table.chatPanel;
  ChatPanel& guestChat = guest.app.App().scene->table.chatPanel;
};

TEST_F(ChatTest, EverybodySeesTheSameLogAndAClosedChatPulsesUntilItIsOpened) {
  hostChat.OnClick_Chat();
  Say("Hello \"you\"");
  Say("");
  Say("<b>again</b>");
  EXPECT_EQ(hostChat.ChatLog(), "Ann: Hello \"you\"\nAnn: <b>again</b>");
  EXPECT_EQ(guestChat.ChatLog(), hostChat.ChatLog());
  EXPECT_FALSE(hostChat.MessageWaiting());

  // Keeps each different value once: more than ten of them in a second, from below 0.1 to above
  // 0.9, mean a gradual pulse and not a mere blink.
  std::set<double> highlights;
  // Declared after the set and so destroyed before it, which ends the connection before the set is
  // gone.
  QObject watcher;
  QObject::connect(&guestChat, &ChatPanel::highlightChanged, &watcher,
                   [&] { highlights.insert(guestChat.Highlight()); });
  RunFor(1s);
  ASSERT_THAT(highlights, testing::SizeIs(testing::Gt(10)));
  EXPECT_LT(*highlights.begin(), 0.1);
  EXPECT_GT(*highlights.rbegin(), 0.9);

  guestChat.OnClick_Chat();
  // Open and closed again: a message that has been seen must not pulse once more.
  guestChat.OnClick_Chat();
  RunFor(1s);
  EXPECT_EQ(guestChat.Highlight(), 0);
}

TEST_F(ChatTest, ALongMessageIsCutBetweenCharacters) {
  const auto filler = [](int _length) { return QString(_length, 'x'); };
  // The limit is 500 UTF-16 units, and a character that crosses it goes as a whole. After 498
  // letters an emoji of two units just fits; after 499 it doesn't, nor does an e with a separate
  // accent. The flag takes four units, and 497 + 4 is 501.
  const std::pair<QString, QString> cases[] = {
      {filler(500), filler(500)},
      {filler(501), filler(500)},
      {filler(498) + "😀y", filler(498) + "😀"},
      {filler(499) + "😀", filler(499)},
      {filler(499) + "e\u0301", filler(499)},
      {filler(497) + "🇳🇴", filler(497)},
  };
  for (const auto& [typed, shown] : cases) {
    guestChat.ClearLog();
    Say(typed);
    EXPECT_EQ(guestChat.ChatLog(), "Ann: " + shown);
  }

  // The game server lets a hostile app send a hundred times as much.
  guestChat.ClearLog();
  // Injected at the guest's link, this never passes the host's own cut, so the receiving side has
  // to cut as well.
  guest.app.link.Inject(JsonWriter("chat_message").Text("message", filler(50'000)).Finish());
  RunFor(1s);
  EXPECT_TRUE(guestChat.ChatLog().endsWith(": " + filler(500)));
}

TEST(ChatLine, NeitherNameNorMessageCanBringMarkup) {
  const std::string markup =
      ChatLine("<img src='a'>%3", "<a href='b'>&", false).Markup().toStdString();
  // The %3 in the name must come out as typed; filling in the parts one after another would take
  // it for a placeholder.
  EXPECT_THAT(markup, HasSubstr("&lt;img src='a'&gt;%3:"));
  EXPECT_THAT(markup, testing::EndsWith(" &lt;a href='b'&gt;&amp;"));
}

TEST_F(ChatTest, APlayerWhoIsMutedHereIsNotRead) {
  guest.app.GetShell().userFlags.SetUserLocalMuteState(host.app.UserID(), true);
  Say("Hello");
  EXPECT_FALSE(guestChat.HasText());
  EXPECT_FALSE(guestChat.MessageWaiting());
}

TEST_F(ChatTest, WithoutALinkTheTextIsKept) {
  host.app.GetShell().network.CloseSocket();
  // False tells the caller that nothing was sent, so the typed text can stay.
  EXPECT_FALSE(hostChat.OnClick_Send("Hello"));
  EXPECT_EQ(host.app.Dialog(), host.app.Text("Messages/cant_connect_please_check"));
}

TEST_F(ChatTest, AWorkshopsChatGoesToTheGroupAndOutlivesItsPuzzles) {
  Say("Hello");
  guest.Leave();
  guest.Resume(instance->id);
  EXPECT_FALSE(guestChat.HasText());

  // The workshop is set before the host leaves. Without one, the guest's log was emptied by the
  // same way out and back.
  host.app.GetShell().current.workshop = std::make_shared<WorkshopInfo>();
  host.app.GetShell().current.workshop->id = 9;
  host.Leave();
  host.Resume(instance->id);
  EXPECT_EQ(hostChat.ChatLog(), "Ann: Hello");
  Say("All of you");
  EXPECT_THAT(host.app.link.Sent("All of you"),
              testing::ElementsAre(HasSubstr(R"("send_to_group","recipient_group_id":9,)")));
}

}  // namespace
}  // namespace piecemeal

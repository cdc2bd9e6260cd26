/*
 * Tests the link to the game server over a scripted TCP layer: the handshake, the choice of
 * server, pings during silence, and the splitting of incoming bytes into events. A test sets what
 * a wire will deliver or which state it is in, lets frames run, and then looks at the bytes
 * written or the notes received. Commands going out end with a zero byte, while events coming in
 * end with byte 3 followed by one more byte.
 */
#include <gmock/gmock.h>

#include "support/app/bare_shell.h"
#include "support/log_capture.h"

namespace piecemeal {

namespace {

using namespace std::string_literals;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;
using State = TcpConnection::State;

const std::string PING = R"({"command":"request_ping"})"s + '\0';

// The handler for "note" stores the text of each event in order of arrival, so the tests can see
// which events got through and in what sequence.
struct GameLink : testing::Test, BareShell {
  GameLink() {
    shell.events.On("note", [this](const Json& _event) { notes.push_back(_event["n"].Utf8()); });
  }

  // The trailer is added as a separate character because a hex escape takes in any hex digits that
  // follow it in the same literal.
  static std::string Note(const std::string& _text, char _trailer = '\n') {
    return R"({"command":"note","n":")" + _text + "\"}\x03" + _trailer;
  }

  void Serve(std::string_view _servers) {
    network.CompileServerList(*Json::Parse(R"({"servers":)" + std::string(_servers) + '}'));
  }

  Network& network = shell.network;
  std::vector<std::string> notes;
};

TEST_F(GameLink, EveryConnectionBeginsWithTheMarkAndTheHandshake) {
  device.uniqueIdentifier = "device-1";
  shell.account.userID = 12;
  shell.account.username = "Zoë \"Z\"";
  network.segmentID = 3;
  const std::string handshake =
      "\xEF\xBB\xBF"
      R"({"command":"connect","client_version":"18","clientID":"device-1",)"
      R"("basic_clientID":"device-1","device_type":"Test bench,Linux","segment_id":"3",)"
      R"("user_id":"12","username":"Zoë \"Z\"",})"s +
      '\0';
  Serve(R"([{"ID":1,"port":1}])");
  network.Connect();
  RunFor(FRAME);
  network.SendCommand("x");
  EXPECT_EQ(tcp.Last().written, handshake + 'x' + '\0');

  network.CloseSocket();
  // A command sent while there is no connection is dropped, not queued, and no answer is awaited.
  // The next connection therefore carries the handshake alone.
  network.SendCommand("dropped", true);
  EXPECT_FALSE(network.ExpectingResponse());
  RunFor(10s);
  EXPECT_EQ(tcp.Last().written, handshake);
}

TEST(Envelopes, HaveTheirExactForm) {
  constexpr auto EVENT = R"({"a":"b\n",})";
  // The event travels as a string inside JSON, so it is escaped once more: its quotes gain a
  // backslash and the backslash of \n is doubled.
  EXPECT_EQ(GameEnvelope(7, EVENT, {.exclude_user_id = 2, .must_be_member = true}),
            R"({"command":"send_to_game","recipient_game_id":7,"exclude_user_id":2,)"
            R"("must_be_member":1,"event":"{\"a\":\"b\\n\",}",})");
  EXPECT_EQ(GroupEnvelope(7, "e"),
            R"({"command":"send_to_group","recipient_group_id":7,"event":"e",})");
  EXPECT_EQ(UserEnvelope(7, "e"),
            R"({"command":"send_to_user","recipient_user_id":7,"event":"e",})");
}

TEST_F(GameLink, TriesTheServersInOrderAndOnlyOneLoopDoesSo) {
  // Port 1 never finishes connecting and port 2 is closed; ports 3 and 4 are not listed here.
  tcp.statesByPort = {{1, State::Connecting}, {2, State::Closed}};
  network.Connect();
  RunFor(1s);
  EXPECT_THAT(tcp.wires, IsEmpty());

  Serve(R"([{"ID":5,"port":1},{"ID":6,"port":2},{"ID":7,"port":3},{"ID":8,"port":4}])");
  // The first call is still waiting for a server list. If this second call began a loop of its
  // own, more than one wire would be open after five seconds.
  network.Connect();
  RunFor(5s);
  EXPECT_THAT(tcp.wires, SizeIs(1));
  RunFor(200ms);
  EXPECT_EQ(network.ConnectedServer().ID, 7);
  RunFor(10s);
  // Three wires for ports 1, 2 and 3; the server on port 4 is not tried once one has answered.
  EXPECT_THAT(tcp.wires, SizeIs(3));
}

TEST_F(GameLink, SilenceBringsTwoPingsAndThenCountsAsALoss) {
  ScriptedTcp::Wire& wire = Link();
  network.SendCommand("", true);
  // Clears away the handshake and the command, so that whatever is written from here on is pings.
  wire.written.clear();
  // Nothing is sent at 4.9 s, two pings have gone out by 14.9 s, and the link is given up by 15.3
  // s.
  RunFor(4900ms);
  EXPECT_EQ(wire.written, "");
  RunFor(10s);
  EXPECT_EQ(wire.written, PING + PING);
  EXPECT_EQ(http.LastValue("client_log", "message"), "Retry: #2");
  EXPECT_TRUE(network.SocketReady());

  RunFor(400ms);
  EXPECT_FALSE(network.SocketReady());
  EXPECT_EQ(http.LastValue("client_log", "message"),
            R"(No response received for command: '{"command":"request_ping"}')");
}

TEST_F(GameLink, AnyByteCallsThePingsOff) {
  ScriptedTcp::Wire& wire = Link();
  network.SendCommand("", true);
  RunFor(12s);
  // One byte is enough to show that the server is alive, even though it does not complete an
  // event.
  wire.toRead = "{";
  wire.written.clear();
  RunFor(20s);
  EXPECT_EQ(wire.written, "");
  EXPECT_TRUE(network.SocketReady());
}

TEST_F(GameLink, EventsWaitUntilTheyAreWholeWhateverByteFollowsThem) {
  ScriptedTcp::Wire& wire = Link();
  // The trailers are chosen to mislead: an opening brace looks like the start of an event, and a
  // second byte 3 looks like another end.
  const std::string bytes = Note("é", '{') + Note("b", '\x03') + Note("c", '\0');
  // Splits the bytes at each possible point, including inside the two-byte letter and between an
  // end mark and its trailer.
  for (std::size_t cut = 1; cut < bytes.size(); ++cut) {
    notes.clear();
    for (const std::string& part : {bytes.substr(0, cut), bytes.substr(cut)}) {
      wire.toRead = part;
      RunFor(FRAME);
    }
    EXPECT_THAT(notes, ElementsAre("é", "b", "c")) << cut;
  }
}

TEST_F(GameLink, AnEventLargerThanTheBufferArrivesWhole) {
  const std::string text(100'000, 'x');
  Link().toRead = Note(text);
  RunFor(4 * FRAME);
  EXPECT_EQ(notes, std::vector{text});
}

TEST_F(GameLink, ABadEventIsLoggedAndCostsNoOther) {
  const LogCapture log;
  shell.events.On("bomb", [](const Json&) { throw std::runtime_error("boom"); });
  std::string bytes;
  // In turn: a handler that throws, broken JSON with an invalid byte, an empty event, an array
  // where an object belongs, and an unknown command. The note sent after them in the same delivery
  // must still arrive.
  for (const char* event : {R"({"command":"bomb"})", "\xFF{{", "", "[]", R"({"command":"what"})"}) {
    bytes += event + "\x03\n"s;
  }
  Link().toRead = bytes + Note("after");
  RunFor(FRAME);

  EXPECT_THAT(notes, ElementsAre("after"));
  EXPECT_TRUE(log.Contains(R"(Exception when processing command json text: {"command":"bomb"})"));
  EXPECT_TRUE(log.Contains("Unknown command:  'what'"));
}

TEST_F(GameLink, LastWordsAreHeardButHalfAnEventDiesWithItsConnection) {
  ScriptedTcp::Wire& wire = Link();
  wire.toRead = Note("last");
  RunFor(FRAME);
  // Half an event is left over when the connection closes. If it were kept, it would be joined to
  // the first event of the next connection and spoil it.
  wire.toRead = R"({"command":"no)";
  wire.state = State::Closed;
  RunFor(2 * FRAME);
  EXPECT_FALSE(network.SocketReady());

  RunFor(10s);
  tcp.Last().toRead = Note("first");
  RunFor(FRAME);
  EXPECT_THAT(notes, ElementsAre("last", "first"));
}

TEST_F(GameLink, AFailedWriteClosesTheLinkAndAwaitsNothing) {
  // The wire closes without a frame running in between, so it is the write itself that has to
  // discover the loss.
  Link().state = State::Closed;
  network.SendCommand("x", true);
  EXPECT_FALSE(network.SocketReady());
  EXPECT_FALSE(network.ExpectingResponse());
}

}  // namespace

}  // namespace piecemeal

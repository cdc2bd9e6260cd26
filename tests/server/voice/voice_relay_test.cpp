/*
 * Runs a voice relay on loopback and checks who hears whom, which log-ins and channels it grants,
 * and how it treats forged, repeated and junk packets. Phone plays the app's side: LogIn sends a
 * hello and opens the welcome, which starts the session that Join, Say and Heard then need. Enter
 * ties these together and seats the user first, because the relay refuses users who are not
 * connected to the game server. Heard also serves to synchronise, since its answer follows what
 * the same phone sent before. JunkFlood adds load from a thread of its own.
 */
#include <QNetworkDatagram>
#include <QUdpSocket>
#include <atomic>
#include <thread>

#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "base/atomic_file.h"
#include "base/secure_random.h"
#include "base/voice_session.h"
#include "base/voice_token.h"
#include "support/temp_folder.h"
#include "support/voice/voice_stage.h"
#include "support/wait_for.h"

namespace piecemeal::server {
namespace {
using testing::ElementsAre;
using testing::IsEmpty;

// The game and the group share the number 100, so the relay has to tell them apart by the kind of
// channel.
const std::string TABLE = "channel-1-100";
const std::string SEMINAR = "channel-workshop-1-100";

/// Speaks the voice protocol by hand.
class Phone {
 public:
  explicit Phone(const VoiceStage& _stage, const QHostAddress& _from = QHostAddress::LocalHost)
      : relayKey(_stage.keys.relay.publicKey) {
    socket.bind(_from);
    socket.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(_stage.relay.Port()));
  }

  void Write(std::string_view _packet) { socket.write(_packet.data(), std::ssize(_packet)); }

  bool HasAnswer() const { return socket.hasPendingDatagrams(); }

  std::string Read() {
    if (!WaitFor([&] { return socket.hasPendingDatagrams(); }))
      throw std::runtime_error("no answer");
    return socket.receiveDatagram().data().toStdString();
  }

  bool LogIn(std::string_view _token, std::string_view _clientID) {
    Hello(_token, _clientID);
    Write(hello);
    return Welcomed();
  }

  /// Makes a hello, and keys for the session that it asks for.
  void Hello(std::string_view _token, std::string_view _clientID) {
    // Each hello gets new keys, which are kept because the answer can be opened, and the session
    // started, only with the pair that went into the hello.
    appKeys = VoiceKeyPair::Generate();
    hello = SealHello(_token, _clientID, appKeys, relayKey);
  }

  /// Reads the answer to the hello.
  bool Welcomed() {
    const std::string answer = Read();
    // Even a refusal must be no longer than the hello, so that the relay sends no more to an
    // address than came from there.
    EXPECT_LE(answer.size(), hello.size());
    const VoiceWelcome welcome = OpenWelcome(answer, appKeys, relayKey).value();
    session = VoiceSession::Start(VoiceSession::End::APP, welcome.sessionID, appKeys,
                                  welcome.relaySessionKey);
    return welcome.sessionID != VoiceWelcome::REFUSED;
  }

  bool Join(std::string _token) {
    // The token stays in `stay`, so later calls of Heard renew the same request, and inChannel
    // then shows whether it is still granted.
    stay = {stay.attempt + 1, std::move(_token)};
    Heard();
    return inChannel;
  }

  std::string Say(std::string _words, std::string _as = "") {
    const std::string packet = session->Seal(VoiceSpeech{0, std::move(_as), std::move(_words)});
    Write(packet);
    return packet;
  }

  /// What was said to this phone ahead of the answer to a fresh stay.
  std::vector<std::string> Heard() {
    // The fresh number marks the answer that ends the loop; standings with another number are
    // skipped, and speech that arrives before it is collected.
    ++stay.attempt;
    Write(session->Seal(stay));
    std::vector<std::string> heard;
    for (;;) {
      const VoiceMessage message = session->Open(Read()).value();
      if (const auto* speech = std::get_if<VoiceSpeech>(&message)) {
        heard.push_back(speech->speaker + ": " + speech->opus);
      } else if (const auto& standing = std::get<VoiceStanding>(message);
                 standing.attempt == stay.attempt) {
        inChannel = standing.inChannel;
        return heard;
      }
    }
  }

  QUdpSocket socket;
  VoiceKey relayKey;
  VoiceKeyPair appKeys;
  std::string hello;
  std::optional<VoiceSession> session;
  VoiceStay stay;
  bool inChannel = false;
};

class VoiceRelayTest : public testing::Test, public VoiceStage {
 protected:
  Phone& Enter(int _userID, Whereabouts _where, const std::string& _channel) {
    Seat(_userID, _where);
    // Entering again reuses the phone but logs it in with new keys. References returned earlier
    // stay valid, because a map does not move its elements.
    Phone& phone = phones.try_emplace(_userID, *this).first->second;
    EXPECT_TRUE(phone.LogIn(Token(_userID), ClientID(_userID)));
    EXPECT_TRUE(phone.Join(Token(_userID, _channel)));
    return phone;
  }
  Phone& AtTable(int _userID) { return Enter(_userID, {.gameID = 100}, TABLE); }

  std::map<int, Phone> phones;
};

TEST_F(VoiceRelayTest, SpeechReachesTheOthersInTheChannelUnderTheSpeakersTrueName) {
  Phone& ada = AtTable(1);
  Phone& bo = AtTable(2);
  Phone& otherTable = Enter(3, {.gameID = 101}, "channel-1-101");
  Phone& seminar = Enter(4, {.groupID = 100}, SEMINAR);

  const std::string packet = ada.Say("a secret word", "seg1-user2");
  EXPECT_EQ(packet.find("secret"), std::string::npos);
  // Ada asks first: her answer shows that the relay has handled her speech, so bo's copy is ahead
  // of the answer to him.
  EXPECT_THAT(ada.Heard(), IsEmpty());
  EXPECT_THAT(bo.Heard(), ElementsAre("seg1-user1: a secret word"));
  EXPECT_THAT(otherTable.Heard(), IsEmpty());
  EXPECT_THAT(seminar.Heard(), IsEmpty());
}

TEST_F(VoiceRelayTest, ALogInNeedsAGoodTokenAndTheUsersOwnDevice) {
  Seat(1, {});
  Seat(2, {});
  const VoiceClaims good = ReadVoiceToken(Token(1), keys.tokenKey, 0).value();
  // Changes one field of a good token and signs it with the right key, so that a refusal is down
  // to that field.
  const auto tokenWith = [&](std::string VoiceClaims::* _field, std::string _value) {
    VoiceClaims claims = good;
    claims.*_field = std::move(_value);
    return MakeVoiceToken(claims, keys.tokenKey);
  };

  Phone phone(*this);
  for (const std::string& token :
       {Token(2), Token(1, TABLE), MakeVoiceToken(good, "another key"), Token(1).substr(1),
        std::string(), tokenWith(&VoiceClaims::issuer, "x"), tokenWith(&VoiceClaims::domain, "x"),
        tokenWith(&VoiceClaims::accountName, "seg1-user01"),
        tokenWith(&VoiceClaims::accountName, "seg2-user1")}) {
    EXPECT_FALSE(phone.LogIn(token, ClientID(1)));
  }
  EXPECT_FALSE(phone.LogIn("", "")) << "the shortest hello there is";
  EXPECT_FALSE(phone.LogIn(Token(3), ClientID(3))) << "not connected to the game server";

  const std::string token = Token(1);
  EXPECT_TRUE(phone.LogIn(token, ClientID(1)));
  // The token was made before the clock moves, so an hour later it is refused for its age although
  // it has just worked.
  clock.Advance(3600);
  EXPECT_FALSE(phone.LogIn(token, ClientID(1)));
}

TEST_F(VoiceRelayTest, AChannelIsOnlyForThoseInItsGameOrGroup) {
  Phone& ada = AtTable(1);
  // In turn these are for another game, for the seminar, for another user, and for no channel at
  // all. The join after the loop shows that the session outlives the refusals.
  for (const std::string& token :
       {Token(1, "channel-1-101"), Token(1, SEMINAR), Token(2, TABLE), Token(1)}) {
    EXPECT_FALSE(ada.Join(token));
  }
  EXPECT_TRUE(ada.Join(Token(1, TABLE)));
}

TEST_F(VoiceRelayTest, WhoeverLeavesTheGameNeitherHearsNorIsHeard) {
  Phone& ada = AtTable(1);
  Phone& bo = AtTable(2);
  Phone& cy = AtTable(3);

  // Bo stays connected without a game and cy goes altogether. Neither phone tells the relay, which
  // has to notice by itself before it passes speech on.
  Seat(2, {});
  bo.Say("one last thing");
  presence.Remove(3);
  ada.Say("now that they are gone");
  for (Phone* phone : {&ada, &bo, &cy}) EXPECT_THAT(phone->Heard(), IsEmpty());
  EXPECT_TRUE(ada.inChannel);
  EXPECT_FALSE(bo.inChannel || cy.inChannel);
}

TEST_F(VoiceRelayTest, ForgedCutAndReplayedPacketsAreDroppedUnanswered) {
  Phone& ada = AtTable(1);
  Phone& bo = AtTable(2);
  Phone stranger(*this);

  // Sealed before "second" but delivered after it, which makes it a genuine latecomer. The copies
  // and damaged versions sent until then must not use up its turn.
  const std::string late = ada.session->Seal(VoiceSpeech{0, "", "first"});
  const std::string said = ada.Say("second");
  ada.Write(said);
  stranger.Write(late);
  stranger.Write(ada.hello);
  stranger.Write(ada.hello.substr(0, ada.hello.size() - 1));
  stranger.Write(std::string(5000, '\x03'));
  // Flips a bit in one byte after another and cuts the packet to every shorter length; asking
  // after each pair shows that the session still answers.
  for (size_t i = 0; i < late.size(); ++i) {
    std::string forged = late;
    forged[i] ^= 1;
    ada.Write(forged);
    ada.Write(late.substr(0, i));
    ada.Heard();
  }
  EXPECT_THAT(bo.Heard(), ElementsAre("seg1-user1: second"));

  ada.Write(late);
  ada.Write(late);
  EXPECT_THAT(bo.Heard(), ElementsAre("seg1-user1: first")) << "overtaken, but genuine";
  EXPECT_FALSE(stranger.socket.hasPendingDatagrams());
}

TEST_F(VoiceRelayTest, ARecordedSessionPlayedAgainSaysNothingAndDisplacesNobody) {
  Phone& bo = AtTable(2);
  Phone& ada = AtTable(1);
  // These belong to ada's first session, which the second AtTable(1) replaces.
  const std::string oldHello = ada.hello;
  const std::string oldSpeech = ada.Say("yesterday");
  AtTable(1);
  bo.Heard();

  Phone stranger(*this);
  stranger.Write(oldHello);
  EXPECT_LE(stranger.Read().size(), oldHello.size());
  stranger.Write(oldSpeech);
  ada.Write(oldSpeech);
  ada.Say("today");
  EXPECT_THAT(bo.Heard(), ElementsAre("seg1-user1: today"));
}

/// Sends datagrams that begin like a hello, from many loopback addresses of its own, at a steady
/// rate, until it is destroyed or has sent its share.
class JunkFlood {
 public:
  JunkFlood(int _relayPort, int _addresses, int _perSecond, int _most) {
    for (int index = 0; index < _addresses; ++index) {
      const int socket = ::socket(AF_INET, SOCK_DGRAM, 0);
      sockaddr_in from{.sin_family = AF_INET};
      // Index 0 gives host number 1 and index 1499 gives 1500, whose last two bytes are 5 and 220.
      // Linux treats the whole 127 block as loopback, so the addresses need no setting up.
      from.sin_addr.s_addr = htonl((127U << 24) | (1U << 16) | static_cast<uint32_t>(index + 1));
      if (socket < 0 || bind(socket, reinterpret_cast<sockaddr*>(&from), sizeof from) != 0)
        throw std::runtime_error("cannot bind a flooding address");
      sockets.push_back(socket);
    }
    relay.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    relay.sin_port = htons(static_cast<uint16_t>(_relayPort));
    for (std::string& packet : junk) {
      packet = '\x01' + SecureRandomText("abcdefghijklmnopqrstuvwxyz", 180);
    }
    // Started last, since Run uses the sockets, the destination and the packets prepared above.
    thread = std::jthread([=, this](std::stop_token _stop) { Run(_stop, _perSecond, _most); });
  }

  ~JunkFlood() {
    // The thread has to end before the sockets close, as it sends through them.
    thread.request_stop();
    thread.join();
    for (const int socket : sockets) close(socket);
  }

  std::atomic<int> sent = 0;

 private:
  void Run(const std::stop_token& _stop, int _perSecond, int _most) {
    constexpr int TICKS_PER_SECOND = 100;
    auto tick = std::chrono::steady_clock::now();
    while (!_stop.stop_requested() && sent < _most) {
      // At 9,000 a second this makes 90 per tick of 10 ms. The limit is looked at between ticks
      // only, so a flood of 75,000 stops after 834 ticks, at 75,060. A rate below 100 would send
      // nothing.
      for (int i = 0; i < _perSecond / TICKS_PER_SECOND; ++i) {
        const std::string& packet = junk.at(static_cast<size_t>(sent) % junk.size());
        sendto(sockets.at(static_cast<size_t>(sent) % sockets.size()), packet.data(), packet.size(),
               0, reinterpret_cast<const sockaddr*>(&relay), sizeof relay);
        ++sent;
      }
      // Counting from the planned time, not from now, lets a late tick be caught up.
      tick += std::chrono::milliseconds(1000 / TICKS_PER_SECOND);
      std::this_thread::sleep_until(tick);
    }
  }

  std::vector<int> sockets;
  sockaddr_in relay{.sin_family = AF_INET};
  std::array<std::string, 64> junk;
  std::jthread thread;
};

TEST_F(VoiceRelayTest, LogInsGetThroughAFloodOfJunkFromForgedAddresses) {
  // At this rate 50,000 datagrams take about 5.6 seconds, and the 25,000 left last some 2.8 more,
  // longer than the two rounds of 700 ms below.
  JunkFlood flood(relay.Port(), 1'500, 9'000, 75'000);
  ASSERT_TRUE(WaitFor([&] { return flood.sent >= 50'000; }));

  // Players on addresses of their own, each sending its hello a second time if it goes unanswered.
  std::vector<std::unique_ptr<Phone>> waiting;
  for (int userID = 1; userID <= 12; ++userID) {
    Seat(userID, {});
    waiting.push_back(
        std::make_unique<Phone>(*this, QHostAddress(QString("127.2.0.%1").arg(userID))));
    waiting.back()->Hello(Token(userID), ClientID(userID));
  }
  int welcomed = 0;
  for (int round = 0; round < 2 && !waiting.empty(); ++round) {
    for (const auto& phone : waiting) phone->Write(phone->hello);
    (void)WaitFor(
        [&] {
          return std::ranges::all_of(waiting,
                                     [](const auto& _phone) { return _phone->HasAnswer(); });
        },
        std::chrono::milliseconds(700));
    // A phone is read only if it has an answer, as Welcomed would throw without one. A refused
    // phone stays in the list and is not counted.
    welcomed += static_cast<int>(std::erase_if(
        waiting, [](const auto& _phone) { return _phone->HasAnswer() && _phone->Welcomed(); }));
  }
  EXPECT_EQ(welcomed, 12) << "with " << flood.sent << " junk datagrams sent";
}

TEST(VoiceSessionTest, APacketOlderThanTheWindowIsRefused) {
  const VoiceKeyPair app = VoiceKeyPair::Generate();
  const VoiceKeyPair relay = VoiceKeyPair::Generate();
  VoiceSession sender =
      VoiceSession::Start(VoiceSession::End::APP, 1, app, relay.publicKey).value();
  VoiceSession receiver =
      VoiceSession::Start(VoiceSession::End::RELAY, 1, relay, app.publicKey).value();

  const std::string old = sender.Seal(VoiceGoodbye{});
  EXPECT_FALSE(sender.Open(old)) << "reflected";
  EXPECT_TRUE(receiver.Open(old));
  // Newer packets move the window on, and after 2000 of them the first one lies behind it.
  for (int i = 0; i < 2000; ++i) ASSERT_TRUE(receiver.Open(sender.Seal(VoiceGoodbye{})));
  EXPECT_FALSE(receiver.Open(old));
}

TEST(VoiceKeysTest, AreMadeOnceAndKeptPrivate) {
  const TempFolder folder;
  const VoiceKeys made = VoiceKeys::LoadOrMake(folder / "a");
  const VoiceKeys loaded = VoiceKeys::LoadOrMake(folder / "a");
  EXPECT_THAT(made.tokenKey, testing::MatchesRegex("[A-Za-z0-9]{32}"));
  EXPECT_EQ(loaded.tokenKey, made.tokenKey);
  EXPECT_EQ(loaded.relay.publicKey, made.relay.publicKey);
  EXPECT_NE(VoiceKeys::LoadOrMake(folder / "b").tokenKey, made.tokenKey);
  using std::filesystem::perms;
  EXPECT_EQ(std::filesystem::status(folder / "a").permissions(),
            perms::owner_read | perms::owner_write);

  // A file with the token key alone is incomplete, and loading it must throw rather than quietly
  // make new keys.
  ASSERT_FALSE(WriteFileAtomically(folder / "a", made.tokenKey));
  EXPECT_THROW(VoiceKeys::LoadOrMake(folder / "a"), std::runtime_error);
}

}  // namespace
}  // namespace piecemeal::server

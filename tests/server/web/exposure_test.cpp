// What a server on the internet meets: garbage, floods, slow senders, proxies, TLS and mail
// servers.

#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <cstring>
#include <fstream>
#include <future>
#include <thread>

#include <arpa/inet.h>
#include <fmt/format.h>
#include <net/if.h>
#include <poll.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "server/web/http/http_server.h"
#include "server/web/web_service.h"
#include "support/wait_for.h"
#include "web_fixture.h"

namespace piecemeal {
namespace {

using testing::HasSubstr;
using testing::StartsWith;

/// All that the server says to these bytes before it hangs up.
std::string Exchange(int _port, const std::string& _bytes) {
  QTcpSocket socket;
  socket.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(_port));
  socket.write(QByteArray::fromStdString(_bytes));
  EXPECT_TRUE(WaitFor([&] { return socket.state() == QTcpSocket::UnconnectedState; }));
  return socket.readAll().toStdString();
}

using Exposure = WebFixture;

TEST_F(Exposure, MalformedRequestsHarmNobody) {
  const std::string post = "POST /script/client_log.php HTTP/1.1\r\nConnection: close\r\n";
  const std::string form = post + "Content-Type: application/x-www-form-urlencoded\r\n";
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"DELETE /ranks.json HTTP/1.0\r\n\r\n", "405"},
      {"GET /script/connect.php?unique_id=x HTTP/1.0\r\n\r\n", "invalid_host"},
      {form + "Content-Length: 99999999999\r\n\r\n", "413"},
      {post + "Content-Length: 2\r\n\r\n{}", "bad_form"},
      {post + "Content-Type: multipart/form-data; boundary=bb\r\nContent-Length: 6\r\n\r\n--bb\r\n",
       "bad_form"},
      // These are just hung up on.
      {"\x16\x03\x01 what\r\n\r\n", ""},
      {"GET /" + std::string(100'000, 'a'), ""},
      {form + "Transfer-Encoding: chunked\r\n\r\n100000\r\na=" + std::string(100'000, 'a'), ""},
  };
  for (const auto& [request, answer] : cases) {
    EXPECT_THAT(Exchange(server.HttpPort(), request), HasSubstr(answer));
  }
  EXPECT_EQ(ann.Save(instance).Outcome(), "success");
}

TEST_F(Exposure, NoValueMakesAnEndpointFail) {
  server.LetHost(ann.id);
  ann.PostForm("start_workshop");
  const std::vector<std::string_view> paths = server::WebService::EndpointPaths();
  EXPECT_EQ(paths.size(), 40U);
  for (const std::string_view path : paths) {
    const std::string endpoint = std::filesystem::path(path).stem();
    if (endpoint == "log_out" || endpoint == "ranks") continue;
    for (const char* value : {"", "1", "-2147483648", "99999999999999999999", "\xFF\"'%s{}"}) {
      WebFields fields;
      for (const char* name :
           {"instance_id", "puzzle_instance_id", "puzzle_id", "workshop_id", "target_user_id",
            "friend_user_id", "join_code", "username", "email", "password", "newer_than", "width",
            "height", "title", "message", "time", "command", "show_stats"}) {
        fields.insert({name, value});
      }
      const WebAnswer answer = ann.PostForm(endpoint, fields);
      EXPECT_TRUE(answer.status >= 200 && answer.status < 500) << endpoint << " " << value;
    }
  }
  EXPECT_TRUE(ann.Connect().json.IsObject());
}

/// A connection from `_from` that has sent `_bytes`, unless it was turned away first, and waits.
std::unique_ptr<QTcpSocket> Stall(int _port, const std::string& _bytes,
                                  const char* _from = "127.0.0.1") {
  auto socket = std::make_unique<QTcpSocket>();
  socket->bind(QHostAddress(_from));
  socket->connectToHost(QHostAddress::LocalHost, static_cast<quint16>(_port));
  EXPECT_TRUE(socket->waitForConnected());
  socket->write(QByteArray::fromStdString(_bytes));
  socket->flush();
  return socket;
}

int CountClosed(const std::vector<std::unique_ptr<QTcpSocket>>& _sockets) {
  return static_cast<int>(std::ranges::count_if(_sockets, [](const auto& _socket) {
    return _socket->state() != QTcpSocket::ConnectedState;
  }));
}

/// A server of few connections, of which one address may hold `_perAddress`.
constexpr int CAPACITY = 48;
auto CrowdableSettings(int _perAddress) {
  return [=](server::ServerSettings& _settings) {
    _settings.rateLimits = true;
    _settings.limits.connections = CAPACITY;
    _settings.limits.connectionsPerAddress = _perAddress;
  };
}

TEST(SlowSenders, CannotCrowdOutARealRequest) {
  constexpr int PER_ADDRESS = 16;
  const SimulatedClock clock;
  const TestServer server(clock, CrowdableSettings(PER_ADDRESS));
  std::vector<std::unique_ptr<QTcpSocket>> stalled;
  for (const char* address : {"127.0.0.2", "127.0.0.3", "127.0.0.4", "127.0.0.5"}) {
    // One more than an address may hold.
    for (int n = 0; n <= PER_ADDRESS; ++n) {
      stalled.push_back(Stall(server.HttpPort(), "GET /ranks.json HTTP/1.1\r\nHost: t", address));
    }
    EXPECT_TRUE(WaitFor([&] { return stalled.back()->state() == QTcpSocket::UnconnectedState; }));
  }
  WebUser ann(server.BaseUrl(), "device-of-ann");
  EXPECT_EQ(ann.Fetch("ranks.json").status, 200);
  // The four turned away, and those that had waited longest, one for each later connection.
  const int closed = 4 + PER_ADDRESS + 1;
  EXPECT_TRUE(WaitFor([&] { return CountClosed(stalled) >= closed; }));
  EXPECT_EQ(CountClosed(stalled), closed);
}

// Whoever has sent their headers and then trickles the body, or reads the reply slowly, holds a
// connection for minutes, out of reach of the header deadline.
TEST(SlowSenders, CannotCrowdOutARealRequestWithUnfinishedBodies) {
  constexpr int PER_ADDRESS = 32;
  const SimulatedClock clock;
  const TestServer server(clock, CrowdableSettings(PER_ADDRESS));
  const auto stall = [&](const char* _address) {
    auto socket = Stall(server.HttpPort(),
                        "POST /script/client_log.php HTTP/1.1\r\nHost: t\r\n"
                        "Expect: 100-continue\r\nContent-Length: 1000\r\n"
                        "Content-Type: application/x-www-form-urlencoded\r\n\r\n",
                        _address);
    EXPECT_TRUE(WaitFor([&] {
      return socket->readAll().contains("100 Continue") ||
             socket->state() != QTcpSocket::ConnectedState;
    }));
    socket->write("message=");
    socket->flush();
    return socket;
  };
  std::vector<std::unique_ptr<QTcpSocket>> stalled;
  for (int n = 0; n < CAPACITY; ++n)
    stalled.push_back(stall(n < PER_ADDRESS ? "127.0.0.2" : "127.0.0.3"));
  ASSERT_EQ(CountClosed(stalled), 0);

  // The address that holds the most cannot take another's place, and a newcomer takes its oldest.
  stalled.push_back(stall("127.0.0.2"));
  EXPECT_TRUE(WaitFor([&] { return CountClosed(stalled) == 1; }));
  EXPECT_NE(stalled.back()->state(), QTcpSocket::ConnectedState);
  WebUser ann(server.BaseUrl(), "device-of-ann");
  EXPECT_EQ(ann.Fetch("ranks.json").status, 200);
  EXPECT_TRUE(WaitFor([&] { return CountClosed(stalled) == 2; }));
  EXPECT_NE(stalled.front()->state(), QTcpSocket::ConnectedState);
}

/// Rate limits are on, behind a proxy so that a test can come from many addresses.
class Limits : public WebFixture {
 protected:
  explicit Limits(int _trackedSenders = server::WebLimits{}.trackedSenders)
      : WebFixture([=](server::ServerSettings& _settings) {
          _settings.rateLimits = true;
          _settings.trustedProxy = "127.0.0.1";
          _settings.limits.trackedSenders = _trackedSenders;
        }) {}

  static void ComeFrom(WebUser& _user, const std::string& _address) {
    _user.extraHeaders = {"X-Forwarded-For: " + _address};
  }

  /// How many attempts are answered before the limit steps in.
  static int Allowed(const std::function<std::string(int)>& _attempt) {
    constexpr int GIVE_UP = 300;
    int count = 0;
    while (count < GIVE_UP && _attempt(count) != "too_many_attempts") ++count;
    return count;
  }

  std::string Guess(const std::string& _code) {
    return eve.Get("lookup_code", {{"join_code", _code}}).Outcome();
  }
};

TEST_F(Limits, OnlyWrongCodesCountAndOnlyAgainstTheirSender) {
  ComeFrom(eve, "2001:db8::1");
  EXPECT_EQ(Allowed([&](int) { return Guess(code); }), 300);
  // Neither another address of her network nor a forged first hop makes her somebody else.
  EXPECT_EQ(Allowed([&](int _n) {
              ComeFrom(eve, fmt::format("10.0.0.{}, 2001:db8::{}", _n, _n));
              return Guess("000000");
            }),
            30);
  EXPECT_EQ(Join(eve), "too_many_attempts");
  EXPECT_EQ(Join(bob), "success");
  clock.Advance(60);
  EXPECT_EQ(Join(eve), "success");
}

TEST_F(Limits, GuessersAreHeldButCannotKeepTheOwnerOut) {
  Register(ann, "ann@example.org");
  WebUser tablet = Device("tablet-of-ann");
  ComeFrom(tablet, "10.0.9.9");
  ASSERT_EQ(LogIn(tablet, "Ann", PASSWORD), "success");

  EXPECT_EQ(Allowed([&](int) { return LogIn(eve, "Ann", "guess"); }), 20);
  EXPECT_EQ(LogIn(eve, "Ann", PASSWORD), "too_many_attempts");
  for (int n = 0; n < 105; ++n) {
    ComeFrom(eve, fmt::format("10.0.1.{}", n % 7));
    LogIn(eve, "Ann", "guess");
  }
  ComeFrom(eve, "10.0.1.3");
  EXPECT_EQ(LogIn(eve, "Ann", PASSWORD), "too_many_attempts");

  // Ann, on a new phone somewhere else, and on her tablet where a guesser is.
  WebUser phone = Device("phone-of-ann");
  ComeFrom(phone, "10.0.2.1");
  EXPECT_EQ(LogIn(phone, "Ann", PASSWORD), "success");
  ComeFrom(tablet, "10.0.1.3");
  EXPECT_EQ(LogIn(tablet, "Ann", PASSWORD), "success");

  // While the account is spent, a new address has one guess.
  ComeFrom(eve, "10.0.3.1");
  EXPECT_EQ(LogIn(eve, "Ann", "guess"), "incorrect_password");
  EXPECT_EQ(LogIn(eve, "Ann", PASSWORD), "too_many_attempts");
}

// A client id travels in query strings as an account id does, so it can leak too.
TEST_F(Limits, AGuesserWithTheOwnersClientIdCannotKeepHerDeviceOut) {
  Register(ann, "ann@example.org");
  WebUser tablet = Device("tablet-of-ann");
  ComeFrom(tablet, "10.0.9.9");
  ASSERT_EQ(LogIn(tablet, "Ann", PASSWORD), "success");

  WebUser posing = Device("tablet-of-ann");
  for (int n = 0; n < 105; ++n) {
    ComeFrom(posing, fmt::format("10.0.1.{}", n % 7));
    LogIn(posing, "Ann", "guess");
  }
  EXPECT_EQ(LogIn(posing, "Ann", PASSWORD), "too_many_attempts");
  EXPECT_EQ(LogIn(tablet, "Ann", PASSWORD), "success");
}

class CrowdedLimits : public Limits {
 protected:
  static constexpr int TRACKED = 150;
  CrowdedLimits() : Limits(TRACKED) {}
};

TEST_F(CrowdedLimits, AFloodOfAddressesMakesRoomButFreesNoGuesser) {
  Register(ann, "ann@example.org");
  EXPECT_EQ(Allowed([&](int) { return LogIn(eve, "Ann", "guess"); }), 20);
  for (int n = 0; n < 3 * TRACKED; ++n) {
    ComeFrom(bob, fmt::format("10.1.{}.{}", n / 100, n % 100));
    ASSERT_EQ(bob.Connect().status, 200) << n;
  }
  ComeFrom(bob, "10.2.0.1");
  EXPECT_EQ(Join(bob), "success");
  EXPECT_EQ(LogIn(eve, "Ann", PASSWORD), "too_many_attempts");
}

TEST_F(Limits, MailUploadsAndNewGuestsAreLimited) {
  const auto invite = [&](const std::string& _email) {
    return ann.Get("invite_by_email", {{"puzzle_instance_id", instance}, {"email", _email}})
        .Outcome();
  };
  EXPECT_EQ(Allowed([&](int) { return invite("gran@example.org"); }), 5);
  EXPECT_EQ(Allowed([&](int _n) { return invite(fmt::format("{}@example.org", _n)); }), 24);
  EXPECT_EQ(Allowed([&](int) { return UploadPuzzle(eve).Outcome(); }), 30);
  EXPECT_EQ(Allowed([&](int _n) { return Device(std::to_string(_n)).Connect().Outcome(); }), 97);
  EXPECT_EQ(ann.Connect().status, 200);

  Register(ann, "ann@example.org");
  ann.clientID = "made up";
  EXPECT_EQ(ann.Connect().Outcome(), "too_many_attempts");
}

TEST(Proxies, AreBelievedOnlyWhenTrusted) {
  const SimulatedClock clock;
  const TestServer server(clock, [](server::ServerSettings& _settings) {
    _settings.rateLimits = true;
    _settings.trustedProxy = "10.1.1.1";
    _settings.publicUrl = "https://puzzles.example.org/play/";
  });
  WebUser eve(server.BaseUrl(), "device-of-eve");
  EXPECT_EQ(eve.Connect()["servers"].At(0)["address"].Utf8(), "puzzles.example.org");
  std::string outcome;
  for (int attempt = 0; attempt <= 30; ++attempt) {
    eve.extraHeaders = {fmt::format("X-Forwarded-For: 10.0.0.{}", attempt)};
    outcome = eve.Get("lookup_code", {{"join_code", "000000"}}).Outcome();
  }
  EXPECT_EQ(outcome, "too_many_attempts");
}

TEST(Tls, ServesHttpsWithTheOperatorsCertificate) {
  const TempFolder keys;
  ASSERT_EQ(
      QProcess::execute("openssl", {"req", "-x509", "-newkey", "ed25519", "-nodes", "-subj",
                                    "/CN=test", "-addext", "subjectAltName=IP:127.0.0.1", "-out",
                                    (keys / "cert").c_str(), "-keyout", (keys / "key").c_str()}),
      0);
  const SimulatedClock clock;
  const TestServer server(clock, [&](server::ServerSettings& _settings) {
    _settings.tlsCertificate = keys / "cert";
    _settings.tlsKey = keys / "key";
  });
  WebUser ann(server.BaseUrl(), "device-of-ann");
  ASSERT_THAT(server.BaseUrl(), StartsWith("https:"));
  EXPECT_EQ(ann.Connect().status, 0);
  ann.trustedCertificateFile = keys / "cert";
  EXPECT_EQ(ann.Connect().status, 200);
}

/// Holds every heavy request until it is let go.
class Turnstile : public server::HttpHandler {
 public:
  static constexpr int MAX_BODY_BYTES = 1 << 20;

  server::Intake Admit(const server::WebRequest& _request) override {
    return {.lane = _request.path == "/heavy" ? server::Lane::Heavy : server::Lane::Quick,
            .maxBodyBytes = MAX_BODY_BYTES};
  }

  server::WebResponse Handle(const server::WebRequest& _request) override {
    if (_request.path == "/heavy") {
      ++held;
      open.wait(false);
    }
    return {.body = "done"};
  }

  std::atomic<int> held = 0;
  std::atomic<bool> open = false;
};

TEST(HttpServer, SlowWorkHoldsUpNoOtherLane) {
  Turnstile handler;
  const server::HttpServer http({}, handler);
  const std::string baseUrl = fmt::format("http://127.0.0.1:{}/", http.Port());
  std::vector<std::future<std::string>> answers;
  for (int i = 0; i < 8; ++i) {
    answers.push_back(std::async([&] { return WebUser(baseUrl, "").Fetch("heavy").body; }));
  }
  EXPECT_TRUE(WaitFor([&] { return handler.held >= 2; }));
  EXPECT_EQ(WebUser(baseUrl, "").Fetch("quick").body, "done");
  handler.open = true;
  handler.open.notify_all();
  for (auto& answer : answers) EXPECT_EQ(answer.get(), "done");
}

// The deadline for headers does not move for the bytes that trickle in, as the socket's own
// timeout for silence does.
TEST(HttpServer, AConnectionHasLittleTimeForItsHeadersAndMoreForItsBody) {
  Turnstile handler;
  server::HttpServer http({.headerDeadline = std::chrono::milliseconds(300)}, handler);
  const std::string request = "GET /quick HTTP/1.1\r\nHost: test\r\n\r\n";
  std::array<std::unique_ptr<QTcpSocket>, 3> sockets;
  for (auto& socket : sockets) socket = Stall(http.Port(), request);
  for (auto& socket : sockets) {
    EXPECT_TRUE(WaitFor([&] { return socket->readAll().contains("done"); }));
  }
  QTcpSocket& kept = *sockets[0];
  QTcpSocket& trickling = *sockets[1];
  QTcpSocket& posting = *sockets[2];
  kept.write("GET /quick HTTP/1.1\r\nHost: t");
  posting.write(
      "POST /quick HTTP/1.1\r\nHost: test\r\nExpect: 100-continue\r\n"
      "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: 100\r\n\r\n");
  EXPECT_TRUE(WaitFor([&] { return posting.readAll().contains("100 Continue"); }));
  posting.write("message=");

  trickling.write("GET /quick HTTP/1.1\r\n");
  auto lastByte = std::chrono::steady_clock::now();
  EXPECT_TRUE(WaitFor([&] {
    if (std::chrono::steady_clock::now() - lastByte > std::chrono::milliseconds(20)) {
      trickling.write("X");
      lastByte = std::chrono::steady_clock::now();
    }
    http.DropOverdueConnections();
    return kept.state() == QTcpSocket::UnconnectedState &&
           trickling.state() == QTcpSocket::UnconnectedState;
  }));
  EXPECT_EQ(posting.state(), QTcpSocket::ConnectedState);
}

/// Gives the calling thread a network of its own, whose loopback also has these IPv6 addresses.
/// False where the process may not make one.
bool OwnLoopback(const std::vector<std::string>& _addresses) {
  if (unshare(CLONE_NEWNET) != 0) return false;
  // Without the check for duplicates, the addresses are usable a moment after they are added.
  // The file is the new network's, since the calling thread opens it.
  std::ofstream("/proc/sys/net/ipv6/conf/lo/accept_dad") << "0";
  const int control = socket(AF_INET6, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  ifreq loopback{};
  std::strcpy(loopback.ifr_name, "lo");
  bool done = ioctl(control, SIOCGIFFLAGS, &loopback) == 0;
  loopback.ifr_flags = static_cast<short>(loopback.ifr_flags | IFF_UP);
  done = done && ioctl(control, SIOCSIFFLAGS, &loopback) == 0;
  for (const std::string& address : _addresses) {
    struct {
      in6_addr address;
      std::uint32_t prefixLength;
      int interface;
    } request{
        .address = {}, .prefixLength = 128, .interface = static_cast<int>(if_nametoindex("lo"))};
    done = done && inet_pton(AF_INET6, address.c_str(), &request.address) == 1 &&
           ioctl(control, SIOCSIFADDR, &request) == 0;
    const sockaddr_in6 bound{.sin6_family = AF_INET6, .sin6_addr = request.address};
    const auto usable = [&] {
      const int probe = socket(AF_INET6, SOCK_STREAM | SOCK_CLOEXEC, 0);
      const bool bindable =
          bind(probe, reinterpret_cast<const sockaddr*>(&bound), sizeof bound) == 0;
      close(probe);
      return bindable;
    };
    for (int wait = 0; done && !usable() && wait < 1000; ++wait) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  close(control);
  return done;
}

/// A connection to [::1] from `_from` that has sent `_bytes`.
int SendFrom(const std::string& _from, int _port, std::string_view _bytes) {
  const int connection = socket(AF_INET6, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in6 source{.sin6_family = AF_INET6};
  inet_pton(AF_INET6, _from.c_str(), &source.sin6_addr);
  sockaddr_in6 target{.sin6_family = AF_INET6,
                      .sin6_port = htons(static_cast<std::uint16_t>(_port))};
  target.sin6_addr = in6addr_loopback;
  EXPECT_EQ(bind(connection, reinterpret_cast<sockaddr*>(&source), sizeof source), 0) << _from;
  EXPECT_EQ(connect(connection, reinterpret_cast<sockaddr*>(&target), sizeof target), 0);
  EXPECT_EQ(send(connection, _bytes.data(), _bytes.size(), MSG_NOSIGNAL),
            static_cast<ssize_t>(_bytes.size()));
  return connection;
}

/// All that the server sends until it hangs up, or until ten seconds have passed.
std::string ReadToEnd(int _connection) {
  std::string received;
  pollfd waiting{.fd = _connection, .events = POLLIN};
  std::array<char, 4096> buffer{};
  while (poll(&waiting, 1, 10'000) == 1) {
    const ssize_t size = recv(_connection, buffer.data(), buffer.size(), 0);
    if (size <= 0) return received;
    received.append(buffer.data(), static_cast<std::size_t>(size));
  }
  return received + "(still open)";
}

TEST(HttpServer, CountsTheConnectionsOfAnIpv6NetworkTogether) {
  constexpr int PER_ADDRESS = 4;
  std::vector<std::string> network;
  for (int n = 1; n <= PER_ADDRESS + 1; ++n) network.push_back(fmt::format("fd00:1:2:3::{}", n));
  const std::string neighbour = "fd00:1:2:4::1";
  bool isolated = false;
  // Only this thread, and those that it starts, see the addresses.
  std::thread([&] {
    std::vector<std::string> addresses = network;
    addresses.push_back(neighbour);
    isolated = OwnLoopback(addresses);
    if (!isolated) return;
    Turnstile handler;
    const server::HttpServer http({.address = "::1", .maxConnectionsPerAddress = PER_ADDRESS},
                                  handler);
    std::vector<int> connections;
    for (const std::string& address : network) {
      connections.push_back(SendFrom(address, http.Port(), "GET /quick HTTP/1.1\r\nHost: t"));
    }
    EXPECT_EQ(ReadToEnd(connections.back()), "");
    connections.push_back(SendFrom(neighbour, http.Port(),
                                   "GET /quick HTTP/1.1\r\nHost: t\r\nConnection: close\r\n\r\n"));
    EXPECT_THAT(ReadToEnd(connections.back()), HasSubstr("done"));
    for (const int connection : connections) close(connection);
  }).join();
  if (!isolated) GTEST_SKIP() << "needs the right to make a network namespace";
}

TEST(HttpServer, OneAddressCannotFillALaneWithUnfinishedBodies) {
  Turnstile handler;
  const server::HttpServer http({.trustedProxy = "127.0.0.1"}, handler);
  const std::string allButTheLastByte = fmt::format(
      "POST /save HTTP/1.1\r\nHost: test\r\nX-Forwarded-For: 10.0.0.1\r\nContent-Length: {}\r\n"
      "Content-Type: application/x-www-form-urlencoded\r\n\r\nstate={}",
      Turnstile::MAX_BODY_BYTES, std::string(Turnstile::MAX_BODY_BYTES - 7, 'x'));
  std::array<QTcpSocket, 20> hoarders;
  for (QTcpSocket& socket : hoarders) {
    socket.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(http.Port()));
    socket.write(allButTheLastByte.c_str());
  }
  // Sooner than the server would close them for their silence.
  EXPECT_TRUE(WaitFor(
      [&] {
        return std::ranges::count(hoarders, QTcpSocket::UnconnectedState, &QTcpSocket::state) >= 4;
      },
      std::chrono::seconds(25)));

  WebUser neighbour(fmt::format("http://127.0.0.1:{}/", http.Port()), "");
  neighbour.extraHeaders = {"X-Forwarded-For: 10.0.0.2"};
  EXPECT_EQ(neighbour.PostForm("save", {{"state", std::string(100'000, 'x')}}).body, "done");
}

/// Just enough of a mail server to take one message.
class MailDrop {
 public:
  MailDrop() {
    listener.listen(QHostAddress::LocalHost);
    QObject::connect(&listener, &QTcpServer::newConnection, [this] {
      QTcpSocket* peer = listener.nextPendingConnection();
      peer->write("220 ready\r\n");
      QObject::connect(peer, &QTcpSocket::readyRead, [this, peer] {
        while (peer->canReadLine()) peer->write(Answer(peer->readLine().toStdString()));
      });
    });
  }

  QTcpServer listener;
  std::string transcript;

 private:
  const char* Answer(const std::string& _line) {
    transcript += _line;
    if (_line == "DATA\r\n") {
      inMessage = true;
      return "354 go on\r\n";
    }
    if (_line == ".\r\n") inMessage = false;
    return inMessage ? "" : "250 ok\r\n";
  }

  bool inMessage = false;
};

TEST(Smtp, MailIsHandedOverOrTheRequestFails) {
  for (const bool requireTls : {false, true}) {
    MailDrop drop;
    const SimulatedClock clock;
    TestServer server(clock, [&](server::ServerSettings& _settings) {
      _settings.mail = {.smtpUrl = fmt::format("smtp://127.0.0.1:{}", drop.listener.serverPort()),
                        .from = "puzzles@example.org",
                        .requireTls = requireTls};
    });
    WebUser host(server.BaseUrl(), "device-of-host");
    const int instance = host.Introduce(".Dot").StartPuzzle(server.AddPuzzle())["id"].Int();
    auto answer = std::async([&] {
      return host.Get("invite_by_email",
                      {{"puzzle_instance_id", instance}, {"email", "gran@example.org"}});
    });
    ASSERT_TRUE(WaitFor(
        [&] { return answer.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));

    EXPECT_EQ(answer.get().Outcome(), requireTls ? "server_error" : "success");
    for (const char* line : {"MAIL FROM:<puzzles@example.org>", "RCPT TO:<gran@example.org>",
                             "\r\n..Dot invites you"}) {
      EXPECT_EQ(drop.transcript.find(line) == std::string::npos, requireTls) << line;
    }
    EXPECT_TRUE(server.Outbox().empty());
  }
}

}  // namespace
}  // namespace piecemeal

// piecemeal-server as a process: its command line, its settings, and its ways of ending.

#include <QCoreApplication>
#include <QProcess>
#include <thread>

#include <fmt/format.h>
#include <sys/resource.h>

#include "base/atomic_file.h"
#include "server/store/puzzles.h"
#include "support/relay/raw_link.h"
#include "support/wait_for.h"
#include "web_fixture.h"

namespace piecemeal {
namespace {

using testing::HasSubstr;

// A wait returns as soon as the process ends, so only one that hangs costs the whole minute.
constexpr int PATIENCE_MILLISECONDS = 60'000;

class Program : public testing::Test {
 protected:
  static constexpr int HARBOUR = server::Puzzles::LAST_STARTER_ID + 1;

  // The checks are EXPECT because the ASSERT macros return from the function, which does not
  // compile in a constructor. WriteFileAtomically gives something true on failure, hence
  // EXPECT_FALSE.
  Program() {
    EXPECT_FALSE(WriteFileAtomically(folder / "picture.png", EncodePng(TestPicture({120, 80}))));
    // The ids below belong to the starter photographs, whose texts the app carries by id, so the
    // operator's first puzzle takes the next one even though the library holds no other.
    EXPECT_EQ(Run("add-puzzle", {"--title", "Harbour", (folder / "picture.png").c_str()}),
              fmt::format("{}\n", HARBOUR));
  }

  // Waits after the kill so that the server has gone before the folder that it writes to is
  // destroyed.
  ~Program() override {
    serving.kill();
    serving.waitForFinished(PATIENCE_MILLISECONDS);
  }

  // Only starts the process, so the caller must wait for it. Every command gets the same data
  // folder, which is how an operator's command finds the running server's data.
  void Launch(QProcess& _process, const QString& _command, const QStringList& _flags) const {
    _process.start(QCoreApplication::applicationDirPath() + "/piecemeal-server",
                   QStringList{_command, "--data", data.c_str()} + _flags);
  }

  /// What a command prints, or "failed: " and its complaint.
  std::string Run(const QString& _command, const QStringList& _flags) const {
    // An empty result therefore means that the command succeeded and printed nothing, which is
    // what many tests compare with.
    QProcess process;
    Launch(process, _command, _flags);
    EXPECT_TRUE(process.waitForFinished(PATIENCE_MILLISECONDS));
    if (process.exitCode() != 0) return "failed: " + process.readAllStandardError().toStdString();
    return process.readAllStandardOutput().toStdString();
  }

  // Returns once the server has printed its ready line. After a restart the ports are new, and the
  // previous process must have finished, since a QProcess runs one program at a time.
  void Serve() {
    Launch(serving, "serve", anyPorts);
    ASSERT_TRUE(WaitFor([&] { return serving.canReadLine(); }));
    int voicePort = 0;
    ASSERT_EQ(std::sscanf(serving.readLine().data(), "ready http=%d game=%d voice=%d\n", &httpPort,
                          &gamePort, &voicePort),
              3);
  }

  // Takes the port as it is now, so a device made before a restart still points at the old server.
  WebUser Device(const std::string& _clientID) const {
    return {fmt::format("http://127.0.0.1:{}/", httpPort), _clientID};
  }

  /// A table of some size that tells which save it was.
  static WebFields NumberedSave(int _number) {
    // The number goes into the count, the text and the filler letter (1 gives 'b', 27 gives 'b'
    // again), so a mixture of two saves matches neither.
    return {{"num_moves_made", _number},
            {"state", fmt::format(R"({{"width":4,"height":3,"save":{},"filler":"{}"}})", _number,
                                  std::string(50'000, static_cast<char>('a' + _number % 26)))}};
  }

  /// The number of the stored save, having checked that it is all of one piece.
  static int StoredSave(WebUser& _user, int _instanceID) {
    // Rebuilds the whole text from the stored count and compares, so a count from one save beside
    // a table from another is caught.
    const Json record = _user.Get(
        "load_state", {{"instance_id", _instanceID}, {"newer_than", 0}})["puzzle_instance_info"];
    const int number = record["num_moves_made"].Int();
    EXPECT_TRUE(record["state"].Utf8() == NumberedSave(number).at("state").text);
    return number;
  }

  TempFolder folder;
  // Built from folder, so it must stay declared after it.
  std::filesystem::path data = folder / "data";
  // Port 0 lets the system pick a free one, so a second server is never refused merely for a port
  // in use.
  QStringList anyPorts = {"--http-port", "0", "--game-port", "0", "--voice-port", "0"};
  QProcess serving;
  int httpPort = 0;
  int gamePort = 0;
};

TEST_F(Program, OperatorCommandsReachARunningServer) {
  EXPECT_THAT(Run("announce", {"Hello"}), HasSubstr("no server is running"));
  Serve();
  WebUser ann = Device("device-of-ann");
  ann.Introduce("Ann");
  // Connected before the announcement is made, since it is read from this link further down.
  RawLink link(gamePort);
  ASSERT_TRUE(link.Connect(ann.id, ann.clientID));

  EXPECT_EQ(Run("grant", {"--user", QString::number(ann.id), "--role", "admin"}), "");
  // Being an admin does not make her a host. That takes the second grant, which also finds "Ann"
  // by "ann".
  EXPECT_FALSE(ann.Connect()["workshop_host"].Bool());
  EXPECT_EQ(Run("grant", {"--name", "ann", "--role", "host"}), "");
  EXPECT_EQ(Run("retire-puzzle", {QString::number(HARBOUR)}), "");
  // 09:30 at two hours ahead of UTC is 07:30 UTC, and 90 minutes are 5400 seconds, as the answer
  // below must say.
  EXPECT_EQ(Run("happy-hour", {"--at", "2030-05-07T09:30+02:00", "--minutes", "90"}), "");
  EXPECT_EQ(Run("announce", {"svr_announce_update_5_min"}), "");

  const WebAnswer reply = ann.Connect();
  EXPECT_TRUE(reply["admin"].Bool() && reply["workshop_host"].Bool());
  EXPECT_TRUE(reply["all_puzzles"].At(0)["retired"].Bool());
  EXPECT_EQ(reply["connect_json"].Serialize(),
            R"({"happy_hour_time":"May 07 2030 07:30:00 +00:00","happy_hour_open_period":5400})");
  EXPECT_THAT(link.Next(), testing::Optional(HasSubstr("svr_announce_update_5_min")));
  EXPECT_EQ(Run("happy-hour", {"--cancel"}), "");
  EXPECT_EQ(ann.Connect()["connect_json"].Count(), 0U);

  // On Unix this sends SIGTERM. NormalExit then shows that the server handled it and ended by
  // itself, as a process that dies of a signal counts as crashed.
  serving.terminate();
  ASSERT_TRUE(serving.waitForFinished(PATIENCE_MILLISECONDS));
  EXPECT_EQ(serving.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(serving.exitCode(), 0);
}

TEST_F(Program, MistakesAreNamed) {
  Serve();
  EXPECT_THAT(Run("serve", anyPorts), HasSubstr("another server is using"));
  EXPECT_THAT(Run("grant", {"--user", "77", "--role", "host"}), HasSubstr("there is no user 77"));
  EXPECT_THAT(Run("retire-puzzle", {"77"}), HasSubstr("no puzzle 77"));
  EXPECT_THAT(Run("happy-hour", {"--at", "teatime"}), HasSubstr("not an ISO 8601 time"));
  EXPECT_THAT(Run("add-puzzle", {"--title", "x", (data / "settings.toml").c_str()}),
              HasSubstr("not a JPEG or PNG"));
  // The first server still holds the data folder, so each complaint about a setting must come
  // before the one about another server.
  ASSERT_FALSE(
      WriteFileAtomically(data / "settings.toml", "[network]\npublic_url = 'example.org'"));
  EXPECT_THAT(Run("serve", anyPorts), HasSubstr("network.public_url"));
  for (const char* turn : {"-1", "100001"}) {
    ASSERT_FALSE(WriteFileAtomically(data / "settings.toml",
                                     fmt::format("[network]\ngame_turn_microseconds = {}", turn)));
    EXPECT_THAT(Run("serve", anyPorts), HasSubstr("network.game_turn_microseconds"));
  }
  // Mailed links would otherwise lead wherever a request said that the server is.
  ASSERT_FALSE(WriteFileAtomically(data / "settings.toml",
                                   "[mail]\nsmtp_url = 'smtp://127.0.0.1:1'\nfrom = "
                                   "'puzzles@example.org'\nrequire_tls = false"));
  EXPECT_THAT(Run("serve", anyPorts), HasSubstr("network.public_url"));
}

TEST_F(Program, ReadsItsSettingsAndLetsFlagsWin) {
  // The file asks for game port 1 while Serve() passes port 0 as a flag, so a reported port above
  // 1 shows that the flag won.
  const std::string settings =
      "[network]\ngame_port = 1\npublic_url = 'http://puzzles.example.org'\n"
      "[accounts]\nnew_accounts_may_host = true\n[storage]\ninstances_per_account = 1\n";
  ASSERT_FALSE(WriteFileAtomically(data / "settings.toml", settings));
  Serve();
  WebUser visitor = Device("visitor");
  const WebAnswer reply = visitor.Connect();
  EXPECT_TRUE(reply["workshop_host"].Bool());
  EXPECT_EQ(reply["servers"].At(0)["address"].Utf8(), "puzzles.example.org");
  EXPECT_GT(reply["servers"].At(0)["port"].Int(), 1);
  EXPECT_TRUE(visitor.StartPuzzle(HARBOUR)["id"].Exists());
  EXPECT_EQ(visitor.StartPuzzle(HARBOUR).Outcome(), "too_many_instances");
}

TEST_F(Program, BeingKilledWhileSavingLosesNothingAcknowledged) {
  struct Saver {
    int instance = 0;
    // Written by the saving thread while the test's own thread reads it.
    std::atomic<int> acknowledged = 0;
  };
  std::array<Saver, 3> savers;
  Serve();
  for (Saver& saver : savers) saver.instance = Device("saver").StartPuzzle(HARBOUR)["id"].Int();

  for (int round = 1; round <= 4; ++round) {
    {
      // Declared in an inner block so that leaving it joins the threads. They end only when a save
      // fails, so the kill must come first.
      std::vector<std::jthread> threads;
      for (Saver& saver : savers) {
        threads.emplace_back([&] {
          WebUser user = Device("saver");
          // Counts a save only after its answer. One that was stored but never answered is sent
          // again next round under the same number.
          while (user.Save(saver.instance, NumberedSave(saver.acknowledged + 1)).Outcome() ==
                 "success") {
            ++saver.acknowledged;
          }
        });
      }
      // Each round lets more saves through before the kill: if the first saver stands at 13 when
      // round 2 starts, all three must reach 13 + 20 = 33.
      const int goal = savers[0].acknowledged + 10 * round;
      // Must not be an ASSERT, which would return before the kill and then wait for threads that
      // go on saving.
      EXPECT_TRUE(WaitFor([&] {
        return std::ranges::all_of(savers, [&](Saver& _one) { return _one.acknowledged >= goal; });
      }));
      serving.kill();
    }
    serving.waitForFinished(PATIENCE_MILLISECONDS);
    Serve();
    WebUser user = Device("saver");
    // The stored number may be ahead of the acknowledged one, when the kill fell between storing
    // and answering, but never behind.
    for (const Saver& saver : savers)
      EXPECT_GE(StoredSave(user, saver.instance), saver.acknowledged);
  }
}

TEST_F(Program, AFullDiskIsAnErrorAndPassesWithTheSpace) {
  Serve();
  WebUser ann = Device("device-of-ann");
  const int instance = ann.StartPuzzle(HARBOUR)["id"].Int();
  // Stands in for a full disk by capping the size of the files that the server may write. Only the
  // soft limit is lowered, so it can be raised again without privileges.
  const auto limitFilesTo = [&](rlim_t _bytes) {
    const rlimit limit{.rlim_cur = _bytes, .rlim_max = RLIM_INFINITY};
    ASSERT_EQ(prlimit(static_cast<pid_t>(serving.processId()), RLIMIT_FSIZE, &limit, nullptr), 0);
  };
  limitFilesTo(1 << 20);

  int acknowledged = 0;
  WebAnswer answer;
  while ((answer = ann.Save(instance, NumberedSave(acknowledged + 1))).status == 200) {
    // The bound ends the test if the limit never bites: 1 MiB is about 20 saves of 50,000 bytes.
    ASSERT_LT(++acknowledged, 100);
  }
  EXPECT_EQ(answer.body, R"({"message":"server_error"})");
  // Equal, not merely at least: the refused save must leave the last acknowledged one whole.
  EXPECT_EQ(StoredSave(ann, instance), acknowledged);

  limitFilesTo(RLIM_INFINITY);
  // The same process must recover without a restart. 500 is beyond any number reached above, so
  // finding it proves a new save.
  EXPECT_EQ(ann.Save(instance, NumberedSave(500)).Outcome(), "success");
  EXPECT_EQ(StoredSave(ann, instance), 500);
}

}  // namespace
}  // namespace piecemeal

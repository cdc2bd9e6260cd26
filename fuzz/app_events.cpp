// The app's event splitter with every handler behind it. A whole app hosts a workshop and is in its
// breakout, with company. Each line is what one frame reads from the game link, so an event ends
// in the separator and a blank.

#include "app/features/scene_feature.h"
#include "base/log.h"
#include "fuzz/table_check.h"
#include "fuzz/target.h"
#include "link/network.h"
#include "shell/link_reactions.h"
#include "shell/news.h"
#include "shell/state/current.h"
#include "support/play/puzzle_player.h"

namespace piecemeal::fuzz {
namespace {

// The ids are the first of their kind on a new server: the host is user 1, and the guest user 2.
constexpr int INSTANCE = 1;
constexpr int WORKSHOP = 1;
constexpr glm::ivec2 SIZE(4, 3);
constexpr std::string_view COMPANY =
    R"("members":[{"id":1,"username":"Ann"},{"id":2,"username":"Bob"}]})";

class Stage : private World {
 public:
  Stage() : World([](server::ServerSettings& _settings) { _settings.newAccountsMayHost = true; }) {
    WebUser host = WebUserOf(app);
    const WebAnswer instance = host.StartPuzzle(puzzleID, SIZE.x, SIZE.y);
    host.PostForm("start_workshop");
    host.Get(
        "modify_workshop",
        {{"workshop_id", WORKSHOP}, {"command", "add_breakout_puzzle"}, {"int_val", INSTANCE}});
    WebUser(server.BaseUrl(), "guest")
        .Get("join_by_code", {{"join_code", instance["join_code"].Utf8()}});

    // An event can name any address for the app to fetch.
    app.http.confinedTo = QString::fromStdString(server.BaseUrl());
    app.http.Answer("save_state", "success");
    ann.runFrame = [this] { RunFrame(SLOW_FRAME); };
    SitDown();
    firstRecord = *ann.Instance();
  }

  void Play(std::string_view _input) {
    if (!IsSeated()) SitDown();
    ClearTable();

    for (const std::string_view line : Split(_input, '\n')) {
      app.link.InjectBytes(line);
      RunFrame();
    }
    // Whatever is left half read must not spoil the next input.
    app.link.InjectBytes("\x03\x03 ");
    RunFor(1s, SLOW_FRAME);

    ExpectPlayable(ann.Table());
  }

 private:
  bool IsSeated() const {
    return shell.network.SocketReady() && shell.current.workshop && ann.IsAtTable();
  }

  /// However the last input made the app leave, it must find its way back.
  void SitDown() {
    shell.linkReactions.LeaveEverything();
    shell.network.fatalError = false;
    shell.network.CloseSocket();
    shell.network.Connect();
    RunFor(1s, SLOW_FRAME);
    emit shell.news.enterWorkshopRequested(WORKSHOP);
    RunFor(1s, SLOW_FRAME);
    ann.Resume(INSTANCE);
    Expect(IsSeated(), "the app gets back into its breakout");
  }

  void ClearTable() {
    *ann.Instance() = firstRecord;
    ann.GetPlay().relay.ForgetPeers();
    ann.Table().InitializePuzzle(picture, SIZE, INSTANCE);
    ann.Table().ShowBox({1, 1, 1});
    app.App().scene->table.chatPanel.ClearLog();
    for (const char* roster : {"members", "group_members"}) {
      app.link.Inject(fmt::format(R"({{"command":"{}",{})", roster, COMPANY));
    }
  }

  const QImage picture = TestPicture({120, 90});
  int puzzleID = server.AddPuzzle("Harbour", picture.size());
  PuzzlePlayer ann{*this, "Ann"};
  TestApp& app = ann.app;
  Shell& shell = app.GetShell();
  PuzzleInstanceInfo firstRecord;
};

class AppEventsTarget final : public Target {
 public:
  AppEventsTarget() {
    // The app catches what a handler throws, so only the log tells of it. A masked credential may
    // take the end of a line with it.
    Log::Redirect([this](Log::Level, std::string_view _line) {
      const bool handlerFailed = _line.starts_with("Exception when") &&
                                 !_line.ends_with("(not JSON)") && !_line.ends_with("***");
      if (handlerFailed || _line.starts_with("A timed task failed")) failure = _line;
    });
  }
  ~AppEventsTarget() override { Log::Redirect({}); }

  void Run(std::string_view _input) override {
    // A new app for each input would take far too long, but one app gathers names and friends.
    constexpr int INPUTS_PER_APP = 2000;
    if (inputs++ % INPUTS_PER_APP == 0) stage.emplace();
    failure.clear();
    stage->Play(_input);
    Expect(failure.empty(), "no handler fails", failure);
  }

 private:
  std::string failure;
  std::optional<Stage> stage;
  int inputs = 0;
};

}  // namespace

std::unique_ptr<Target> AppEvents() { return std::make_unique<AppEventsTarget>(); }

}  // namespace piecemeal::fuzz

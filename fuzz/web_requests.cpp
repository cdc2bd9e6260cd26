// The web service's parameters. Each line is a digit, which picks a user, and a request such as
// "join_by_code?join_code=$code". The user's identifiers are added unless the line has its own.
// Values with a "$" stand for what is random or binary.

#include <QImage>
#include <array>
#include <map>

#include "base/json.h"
#include "base/voice_settings.h"
#include "fuzz/target.h"
#include "platform/pictures.h"
#include "server/game/game_control.h"
#include "server/store/gallery.h"
#include "server/store/secrets.h"
#include "server/store/store.h"
#include "server/web/mailer.h"
#include "server/web/web_service.h"
#include "support/simulated_clock.h"
#include "support/temp_folder.h"

namespace piecemeal::fuzz {
namespace {

using namespace server;
namespace fs = std::filesystem;

// No line can speak as the bystander, who shares nothing with the others.
enum Cast { NEWCOMER, HOST, PLAYER, INVITED, REMOVED, BYSTANDER };
// These ids hold because SetScene creates the host's instance and workshop before the bystander's.
// Another order there would make the checks look at the wrong rows.
constexpr int HOSTS_INSTANCE = 1;
constexpr int HOSTS_WORKSHOP = 1;
constexpr int BYSTANDERS_INSTANCE = 2;
constexpr int BYSTANDERS_WORKSHOP = 2;

struct NoGame final : GameControl {
  void SignInsChanged(int) override {}
  void PlayerRemoved(int, int) override {}
  void InvitationEnded(int, int) override {}
  void Announce(std::string) override {}
};

// The parts of the web service, opened on one folder. `web` refers to the members above it, so it
// is declared last: built after them and destroyed before them.
struct Service {
  Service(const fs::path& _folder, const Clock& _clock)
      : store(_folder),
        gallery(_folder),
        mailer({}, _folder),
        web({.voiceSettings = [](std::string_view) { return VoiceSettings(); },
             .rateLimits = false},
            _clock, store, gallery, mailer, game) {}

  Store store;
  Gallery gallery;
  Mailer mailer;
  NoGame game;
  WebService web;
};

std::string DeviceOf(int _user) { return "device-" + std::to_string(_user); }

// The constructor fills the pristine folder once, and the service works on a copy of it, the live
// folder. Run sends each line through Ask, which composes the request and checks the reply. The
// copy is renewed only after an input that wrote to it, so that inputs start from the same stored
// scene.
class WebRequestsTarget final : public Target {
 public:
  WebRequestsTarget() {
    QImage picture(Gallery::MIN_PUZZLE_SIDE, Gallery::MIN_PUZZLE_SIDE, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    standIns["$png"] = EncodePng(picture);
    standIns["$jpeg"] = EncodeJpeg(picture, 1);

    // This store is a temporary that is gone at the end of the statement, so the folder is no
    // longer in use when Reset copies it.
    Store(pristine).Write([this](Tables& _db) { SetScene(_db); });
    Reset();
    // Read through the running service, so it has to follow Reset.
    bystandersThings = BystandersThings();
  }

  void Run(std::string_view _input) override {
    // Most inputs are refused outright, and those need no fresh copy of the database.
    if (WasWrittenTo()) Reset();
    // Ask replaces these when a reply names another account, so each input starts again from the
    // log-ins of the scene.
    accountIDs = firstAccountIDs;
    for (const std::string_view line : Split(_input, '\n')) {
      // Split drops empty lines, so there is a first character. Pick stays below BYSTANDER: '2' is
      // PLAYER, and '5' wraps around to NEWCOMER.
      Ask(Pick(line.front(), BYSTANDER), line.substr(1));
    }
    // Without a write the stored things are as they were, and the two checks below would only cost
    // time.
    if (!WasWrittenTo()) return;

    Expect(BystandersThings() == bystandersThings, "nobody changes a stranger's things");
    Expect(Ask(PLAYER, "connect").status == HttpStatus::Ok, "nothing stored locks a player out");
  }

 private:
  void SetScene(Tables& _db) {
    // The ids in Cast have to match the order in which users are created here. NEWCOMER, 0, gets
    // no user and no log-in, so its account ID stays empty.
    for (int id = HOST; id <= BYSTANDER; ++id) {
      User user = _db.users.CreateGuest(id == HOST || id == BYSTANDER, 0);
      user.name = "User " + std::to_string(id);
      user.admin = id == HOST;
      if (id == HOST) user.passwordHash = HashPassword("correct horse");
      // The bystander's address is random, so that finding it in a reply cannot be a coincidence.
      user.email = (id == BYSTANDER ? RandomToken() : std::to_string(id)) + "@example.org";
      _db.users.Update(user);
      if (id == BYSTANDER) secrets.push_back(user.email);
      // The array ends before BYSTANDER, so a log-in for that user would be written past its end.
      if (id != BYSTANDER) firstAccountIDs[id] = _db.logins.Begin(id);
    }

    const int puzzleID = _db.puzzles.Add({.texts = {.title = "Harbour"}});
    standIns["$upload"] = std::to_string(_db.puzzles.Add({.creatorID = HOST}));
    const auto start = [&](int _hostID) {
      return _db.instances.Create({.puzzleID = puzzleID, .hostID = _hostID, .grid = {4, 3}});
    };
    standIns["$code"] = start(HOST).joinCode;
    _db.instances.SetStanding(HOSTS_INSTANCE, PLAYER, Standing::Player);
    _db.instances.SetStanding(HOSTS_INSTANCE, INVITED, Standing::Invited);
    _db.instances.SetStanding(HOSTS_INSTANCE, REMOVED, Standing::Blocked);
    standIns["$workshop"] = _db.workshops.Create(HOST, "Seminar", 0).joinCode;
    _db.workshops.AddMember(HOSTS_WORKSHOP, PLAYER);

    // With the quotes, a code counts only where a reply holds it as a whole JSON string, not where
    // the same characters turn up inside a longer text.
    secrets.push_back('"' + start(BYSTANDER).joinCode + '"');
    secrets.push_back('"' + _db.workshops.Create(BYSTANDER, "Private", 0).joinCode + '"');
    _db.instances.SetState(BYSTANDERS_INSTANCE, secrets.emplace_back(RandomToken()));
  }

  // Puts what the bystander owns into one string, so that comparing it with the string from the
  // constructor shows a change to any of these values.
  std::string BystandersThings() {
    return service->store.Read([](Tables& _db) {
      const User user = _db.users.Get(BYSTANDER);
      const Workshop workshop = _db.workshops.Find(BYSTANDERS_WORKSHOP).value();
      return fmt::format("{} {} {} {} {} {} {} {} {}", user.name, user.email, user.passwordHash,
                         _db.instances.State(BYSTANDERS_INSTANCE),
                         _db.instances.Seats(BYSTANDERS_INSTANCE).size(), workshop.title,
                         workshop.joinCode, _db.workshops.Members(workshop.id).size(),
                         _db.workshops.ImageUrls(workshop.id).size());
    });
  }

  // SQLite puts changes into this write-ahead log first, so its size tells of a write without a
  // query.
  bool WasWrittenTo() const { return fs::file_size(live / "piecemeal.db-wal") != journalBytes; }

  // The old service goes first, so that it no longer has files open in the folder being removed.
  // The journal is measured after the new service has opened the database, so that whatever
  // opening writes is not taken for a write by the input.
  void Reset() {
    service.reset();
    fs::remove_all(live);
    fs::copy(pristine, live);
    service.emplace(live, clock);
    journalBytes = fs::file_size(live / "piecemeal.db-wal");
  }

  // For "join_by_code?join_code=$code" the path becomes "/script/join_by_code.php" and the field
  // gets the real code. A name that starts with a slash is taken as the path itself, once
  // unescaped.
  WebRequest Compose(int _user, std::string_view _line) const {
    const std::string name(_line.substr(0, _line.find('?')));
    WebRequest request{
        .path = name.starts_with('/') ? Unescape(name) : "/script/" + name + ".php",
        .host = "puzzles.example.org",
        .fields = {{"unique_id", DeviceOf(_user)}, {"account_id", accountIDs[_user]}}};
    // The minimum keeps a line without "?" in range: "connect" has 7 characters, so the rest
    // starts at 7, not 8, and is empty.
    for (const std::string_view field :
         Split(_line.substr(std::min(name.size() + 1, _line.size())), '&')) {
      const std::string key(field.substr(0, field.find('=')));
      const std::string value = Unescape(field.substr(std::min(key.size() + 1, field.size())));
      (key == "Host" ? request.host : request.fields[key]) =
          standIns.contains(value) ? standIns.at(value) : value;
    }
    return request;
  }

  WebResponse Ask(int _user, std::string_view _line) {
    const WebRequest request = Compose(_user, _line);
    const WebResponse response = service->web.Handle(request);
    const std::string& body = response.body;

    Expect(response.status != HttpStatus::InternalError, "bad input is refused", _line);
    // Normalizing resolves any ".." before the folders are compared. The picture has to lie
    // exactly one folder below the live one.
    Expect(response.file.empty() ||
               (response.file.extension() == ".jpg" &&
                response.file.lexically_normal().parent_path().parent_path() == live),
           "only pictures are served", _line);
    for (const std::string& secret : secrets) {
      // Not `find`: the fuzzer would learn the secret by watching that comparison.
      Expect(std::ranges::search(body, secret).empty(), "no reply tells of a stranger", body);
    }
    // A reply without a body, such as one that only names a file, has no JSON to check.
    if (body.empty()) return response;

    const std::optional<Json> reply = Json::Parse(body);
    Expect(reply && reply->IsObject(), "an app can read every reply", body);
    Expect(response.status == HttpStatus::Ok || body.find("success") == std::string::npos,
           "an error cannot pass for an acknowledgement", body);
    // The user's later lines in this input then speak for the new account, as an app would.
    if ((*reply)["account_id"].Exists()) accountIDs[_user] = (*reply)["account_id"].Utf8();
    return response;
  }

  // Members are destroyed in reverse order, so the service closes its files before the folder
  // goes. The two paths are derived from the folder and have to follow it.
  TempFolder folder;
  const fs::path pristine = folder / "pristine";
  const fs::path live = folder / "live";
  SimulatedClock clock;
  std::optional<Service> service;
  std::uintmax_t journalBytes = 0;

  std::map<std::string, std::string> standIns;
  std::array<std::string, BYSTANDER> firstAccountIDs;
  std::array<std::string, BYSTANDER> accountIDs;
  std::vector<std::string> secrets;
  std::string bystandersThings;
};

}  // namespace

std::unique_ptr<Target> WebRequests() { return std::make_unique<WebRequestsTarget>(); }

}  // namespace piecemeal::fuzz

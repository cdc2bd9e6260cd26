/*
 * Parses the command line and carries out one command on a data folder: either serving it until
 * SIGINT or SIGTERM arrives, or a single change made through an `Operator`. The constructor of
 * `Commands` declares the subcommands and binds their options to its fields. CLI11 fills these
 * fields and then runs the chosen subcommand's callback, all within `parse`, so `Run` returns only
 * when the work is done. Parse errors become CLI11's exit code, and other exceptions reach `main`,
 * which prints them.
 */
#include <QDateTime>
#include <csignal>
#include <cstdio>
#include <optional>

#include <CLI/CLI.hpp>
#include <sys/resource.h>
#include <sys/stat.h>

#include "base/log.h"
#include "platform/desktop/system_clock.h"
#include "server/operator.h"
#include "server/server.h"
#include "server/starter_library.h"

namespace piecemeal::server {
namespace {

constexpr int MAX_PORT = 65535;
constexpr int SECONDS_PER_MINUTE = 60;
constexpr int DEFAULT_HAPPY_MINUTES = 60;
// A week, or 10080 minutes. In seconds that is 604800, which an int holds with ease.
constexpr int MAX_HAPPY_MINUTES = 7 * 24 * 60;

// An empty optional means that the flag was not given. A plain 0 could not say so, since as a port
// it asks for any free one.
struct ServeFlags {
  std::optional<std::string> listenAddress;
  std::optional<int> httpPort;
  std::optional<int> gamePort;
  std::optional<int> voicePort;
  bool noRateLimits = false;
  bool newAccountsMayHost = false;
  bool fillLibrary = false;
  bool verbose = false;
};

ServerSettings WithFlags(ServerSettings _settings, const ServeFlags& _flags) {
  // A flag wins over the stored setting, even with 0: a stored port of 8080 and `--http-port 0`
  // give 0, and without the flag it stays 8080.
  _settings.listenAddress = _flags.listenAddress.value_or(_settings.listenAddress);
  _settings.httpPort = _flags.httpPort.value_or(_settings.httpPort);
  _settings.gamePort = _flags.gamePort.value_or(_settings.gamePort);
  _settings.voicePort = _flags.voicePort.value_or(_settings.voicePort);
  // The flag can only switch this on; a stored true stays true without it.
  _settings.newAccountsMayHost = _settings.newAccountsMayHost || _flags.newAccountsMayHost;
  // Decided by the flag alone, whatever the settings held before.
  _settings.rateLimits = !_flags.noRateLimits;
  return _settings;
}

/// Every player takes a descriptor, and the usual allowance is about a thousand.
void AllowManyDescriptors() {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return;
  // A process may raise its soft limit up to the hard one without privileges. If that fails, the
  // server runs with the limit it had.
  limit.rlim_cur = limit.rlim_max;
  setrlimit(RLIMIT_NOFILE, &limit);
}

/// The command line: each `Add…` declares one command and what running it does.
class Commands {
 public:
  Commands() {
    // Exactly one command has to be named, otherwise `parse` throws.
    app.require_subcommand(1);
    // So that a script can put its defaults in front of the user's own flags.
    app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    // Subcommands copy the option defaults when they are created, so these calls must come after
    // the policy is set.
    AddServe();
    AddAddPuzzle();
    AddRetirePuzzle();
    AddGrant();
    AddHappyHour();
    AddAnnounce();
  }

  int Run(int _argc, char** _argv) {
    try {
      app.parse(_argc, _argv);
      return EXIT_SUCCESS;
    } catch (const CLI::ParseError& error) {
      // A request for help arrives here too, as CLI11 throws for it; `exit` then prints the help
      // and returns 0.
      return app.exit(error);
    }
  }

 private:
  // The options write to fields of this object and the callbacks capture `this`, so it must not be
  // copied or moved once they are declared. The commands can share `dataFolder` because only one
  // of them runs.
  CLI::App& Add(const std::string& _name, const std::string& _description) {
    CLI::App& command = *app.add_subcommand(_name, _description);
    command.add_option("--data", dataFolder, "The server's data folder")->required();
    return command;
  }

  // Opens the store anew on each call, and is meaningful only once `dataFolder` has been parsed,
  // that is, from a callback.
  Operator Operate() const { return {dataFolder, clock}; }

  /// For the commands that make no sense on a new data folder, where it is most likely a typo.
  Operator OperateExisting() const {
    if (!std::filesystem::is_directory(dataFolder)) {
      throw std::runtime_error("there is no data folder " + dataFolder);
    }
    return Operate();
  }

  void AddServe() {
    CLI::App& command = Add("serve", "Run the web service, the game server and the voice relay");
    const CLI::Range port(0, MAX_PORT);
    command.add_option("--listen", serve.listenAddress, "IP address to listen on (loopback)");
    command.add_option("--http-port", serve.httpPort, "Web service; 0 for any")->check(port);
    command.add_option("--game-port", serve.gamePort, "Game server; 0 for any")->check(port);
    command.add_option("--voice-port", serve.voicePort, "Voice relay; 0 for any")->check(port);
    command.add_flag("--no-rate-limits", serve.noRateLimits, "For load tests only");
    command.add_flag("--new-accounts-may-host", serve.newAccountsMayHost,
                     "Let everybody upload pictures and create workshops");
    command.add_flag("--fill-library", serve.fillLibrary,
                     "Put ten photographs into the library if it is empty");
    command.add_flag("--verbose", serve.verbose, "Log every request and event");
    command.callback([this] { Serve(); });
  }

  void Serve() const {
    Log::SetVerbose(serve.verbose);
    AllowManyDescriptors();
    // A reader that hangs up and a file that cannot grow are errors to report, not reasons to die.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
    // Blocked before any thread exists, so that these reach only the wait below.
    sigset_t endings;
    sigemptyset(&endings);
    sigaddset(&endings, SIGINT);
    sigaddset(&endings, SIGTERM);
    // Threads inherit this mask, both those that develop the starter photographs and those that
    // the server starts.
    pthread_sigmask(SIG_BLOCK, &endings, nullptr);

    const ServerSettings settings = WithFlags(ServerSettings::Load(dataFolder), serve);
    // Done before the server exists, so that its first player finds the library filled. The
    // temporary operator is gone at the end of the statement.
    if (serve.fillLibrary) Operate().FillEmptyLibrary(StarterLibrary());
    const Server server(settings, clock);
    // The ports come from the server and not from the settings, where a 0 would tell the reader
    // nothing.
    fmt::print("ready http={} game={} voice={}\n", server.HttpPort(), server.GamePort(),
               server.VoicePort());
    // Output to a pipe is buffered in blocks, so without this a script waiting for the ready line
    // would not see it while the server runs.
    std::fflush(stdout);
    Log::Info("Serving {} on {}", dataFolder, settings.listenAddress);

    int ending = 0;
    // The main thread sleeps here. `server` is a local, so returning after the wait is what
    // destroys it.
    sigwait(&endings, &ending);
    Log::Info("Stopping");
  }

  void AddAddPuzzle() {
    CLI::App& command = Add("add-puzzle", "Add a picture to the library and print the puzzle's id");
    command.add_option("--title", texts.title, "The puzzle's title")->required();
    command.add_option("--artist", texts.artist, "Who made the picture");
    command.add_option("--caption", texts.shortDescription, "One line about the picture");
    command.add_option("--description", texts.description, "More about it, such as its licence");
    command.add_option("--link", texts.linkUrl, "A web page about it");
    command.add_option("FILE", pictureFile, "A JPEG or PNG file")->required();
    command.callback(
        [this] { fmt::print("{}\n", Operate().AddPuzzle({.file = pictureFile, .texts = texts})); });
  }

  void AddRetirePuzzle() {
    CLI::App& command = Add("retire-puzzle", "Take a puzzle out of the library");
    // In CLI11 a name without dashes is positional, so both `--puzzle 12` and a bare `12` work.
    command.add_option("--puzzle,ID", puzzleID, "The puzzle's id")->required();
    command.callback([this] { OperateExisting().RetirePuzzle(puzzleID); });
  }

  void AddGrant() {
    CLI::App& command = Add("grant", "Make a user an administrator, or let one host");
    CLI::App& who = *command.add_option_group("user", "By id or by name")->require_option(1);
    who.add_option("--user", userID, "The user's id");
    who.add_option("--name", userName, "The user's name");
    command.add_option("--role", role)->required()->check(CLI::IsMember({"admin", "host"}));
    command.callback([this] {
      Operator folder = OperateExisting();
      // The option group insists on exactly one of the two, so without an id there is a name. The
      // role has been checked as well: what is not "admin" is "host".
      folder.Grant(userID ? *userID : folder.UserNamed(userName),
                   role == "admin" ? Role::Admin : Role::Host);
    });
  }

  void AddHappyHour() {
    CLI::App& command = Add("happy-hour", "Schedule the next happy hour");
    CLI::App& when = *command.add_option_group("when", "A time, or none")->require_option(1);
    when.add_option("--at", happyStart, "Such as 2030-05-17T19:00+02:00, or \"now\"");
    // Needs no field: as the group takes only one of the two, this flag leaves `happyStart` empty,
    // which `ChosenHappyHour` turns into no happy hour.
    when.add_flag("--cancel")->description("Schedule none");
    command.add_option("--minutes", happyMinutes, "How long it lasts (60)")
        ->check(CLI::Range(1, MAX_HAPPY_MINUTES));
    command.callback([this] { OperateExisting().ScheduleHappyHour(ChosenHappyHour()); });
  }

  std::optional<HappyHour> ChosenHappyHour() const {
    if (!happyStart) return std::nullopt;
    // The offset counts: 19:00+02:00 is 17:00 UTC. A time without one is taken as local time on
    // this machine.
    const QDateTime start =
        *happyStart == "now"
            ? QDateTime::fromSecsSinceEpoch(static_cast<qint64>(clock.UnixTime()))
            : QDateTime::fromString(QString::fromStdString(*happyStart), Qt::ISODate);
    if (!start.isValid()) throw std::runtime_error(*happyStart + " is not an ISO 8601 time");
    return HappyHour{.startTime = start.toSecsSinceEpoch(),
                     .seconds = happyMinutes * SECONDS_PER_MINUTE};
  }

  void AddAnnounce() {
    CLI::App& command = Add("announce", "Show a message to those who are playing together");
    command
        .add_option("MESSAGE", announcement, "A text, or a code such as svr_announce_update_5_min")
        ->required();
    command.callback([this] { OperateExisting().Announce(announcement); });
  }

  CLI::App app{"The server of Piecemeal. docs/hosting.md explains how to run one."};
  SystemClock clock;
  std::string dataFolder;
  ServeFlags serve;
  PuzzleTexts texts;
  std::string pictureFile;
  int puzzleID = 0;
  std::optional<int> userID;
  std::string userName;
  std::string role;
  std::optional<std::string> happyStart;
  int happyMinutes = DEFAULT_HAPPY_MINUTES;
  std::string announcement;
};

}  // namespace
}  // namespace piecemeal::server

int main(int _argc, char** _argv) {
  // Even the names in the data folder are private: a picture is served to whoever knows its name.
  umask(S_IRWXG | S_IRWXO);
  try {
    return piecemeal::server::Commands().Run(_argc, _argv);
  } catch (const std::exception& failure) {
    // Kept off the standard output, where scripts read the puzzle's id or the ready line.
    fmt::print(stderr, "piecemeal-server: {}\n", failure.what());
    return EXIT_FAILURE;
  }
}

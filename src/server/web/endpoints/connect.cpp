/*
 * Answers a client's connect with one large reply: the account, the server's facts, and lists of
 * friends, puzzles, instances, invitations and workshops. Connect first binds the device to the
 * user in a write of its own, then builds the whole reply inside one read, so the lists come from
 * the same state of the tables. The helpers take the reply by reference and append to it, while
 * WithLists takes it over and finishes it with the usernames. GetFigures sends the play counters
 * alone and leaves the device's binding as it is.
 */
#include <set>

#include <fmt/chrono.h>

#include "server/game/game_control.h"
#include "server/store/gallery.h"
#include "server/store/text.h"
#include "server/web/descriptions.h"
#include "server/web/endpoints/endpoints.h"

namespace piecemeal::server {
namespace {

// This number is only sent; Connect does not compare it with anything and answers older clients
// too.
constexpr int REQUIRED_CLIENT_VERSION = 18;
/// There is one server process, so everybody is in the same segment, on the same game server.
constexpr int GAME_SERVER_ID = 1;

/// From now on the game server takes this device for this user, and for nobody else.
void SignDeviceIn(const Call& _call, const Identity& _caller) {
  // The write hands out the user that the device was connected as before, because the game server
  // is told only once the new binding is stored.
  const std::optional<int> previousUser = _call.store.Write([&](Tables& _db) {
    // The credential may have ended since the caller was identified.
    const std::optional<int> holder = _caller.loginKey.empty()
                                          ? _db.logins.GuestOfDevice(_caller.deviceKey)
                                          : _db.logins.UserOfLogin(_caller.loginKey);
    // Without a holder the optional is empty and never equals an id, so an ended credential is
    // refused just like one that now belongs to somebody else.
    Require(holder == _caller.user.id, "try_again");
    // This has to be read before RecordConnect puts the caller in that place.
    const std::optional<int> previous = _db.logins.ConnectedUser(_caller.deviceKey);
    // Or one account id could have any number of made-up devices stored.
    if (!previous && !_db.logins.GuestOfDevice(_caller.deviceKey)) _call.Spend(Limit::NewGuests);
    _db.logins.RecordConnect(_caller.deviceKey, _caller.user.id, _caller.loginKey);
    return previous;
  });
  // A device that goes from user 7 to user 9 reports 7 here. A device that is new, or that
  // connects again as the same user, reports nobody.
  if (previousUser && previousUser != _caller.user.id) _call.game.SignInsChanged(*previousUser);
}

// The monthly figures are those of the month that _now falls in, so they start afresh with a new
// month without any reset here. The number of puzzles played is counted from the instances and not
// from the scores.
void AddFigures(Reply& _reply, Tables& _db, int _userID, UnixTime _now) {
  const Scores::Score allTime = _db.scores.Of(_userID, Scores::ALL_TIME);
  const Scores::Score thisMonth = _db.scores.Of(_userID, Scores::MonthOf(_now));
  _reply.Int("num_puzzles_played", _db.instances.CountPlayedBy(_userID))
      .Int("num_puzzles_completed_monthly", thisMonth.completions)
      .Int("num_puzzles_completed", allTime.completions)
      .Int("num_pieces_connected", allTime.connections)
      .Int("num_pieces_connected_monthly", thisMonth.connections);
}

// The three pref_ flags are the options of the puzzle that the user started last, which
// StartPuzzle stores in the account.
void AddAccount(Reply& _reply, Tables& _db, const User& _user, UnixTime _now) {
  _reply.Text("username", _user.name)
      .Int("userID", _user.id)
      .Text("email", _user.email)
      .Flag("admin", _user.admin)
      .Flag("workshop_host", _user.mayHost)
      .Flag("custom_username", _user.customName)
      .Flag("tutorial_completed", _user.tutorialCompleted)
      .Flag("terms_accepted", _user.termsAccepted)
      .Flag("show_stats", _user.showStats)
      .Flag("pref_rotate_pieces", _user.lastOptions.rotatePieces)
      .Flag("pref_allow_auto_sort", _user.lastOptions.allowAutoSort)
      .Flag("pref_show_box", _user.lastOptions.showBox)
      .Int("creation_time", _user.creationTime)
      .Flag("created_password", _user.HasPassword());
  AddFigures(_reply, _db, _user.id, _now);
}

void AddServerFacts(Reply& _reply, Tables& _db, const Call& _call) {
  // The host that the client reached the web server by is also given out as the game server's
  // address, and it selects the voice settings. If no host can be taken from the base URL, both
  // get an empty text.
  const std::string host = HostOfWebAddress(_call.BaseUrl()).value_or("");
  const VoiceSettings voice = _call.settings.voiceSettings(host);
  const Reply gameServer = Reply()
                               .Int("ID", GAME_SERVER_ID)
                               .Text("name", "Piecemeal")
                               .Text("address", host)
                               .Int("port", _call.settings.gamePort)
                               .Text("language", "en");
  // Without a scheduled happy hour this stays an empty object, and connect_json is sent all the
  // same.
  Reply schedule;
  if (const std::optional<HappyHour> happyHour = _db.notices.ScheduledHappyHour()) {
    // gmtime yields UTC, which is what makes the fixed +00:00 true: a start time of 86400 is sent
    // as "Jan 02 1970 00:00:00 +00:00".
    schedule
        .Text("happy_hour_time",
              fmt::format("{:%b %d %Y %H:%M:%S} +00:00", fmt::gmtime(happyHour->startTime)))
        .Int("happy_hour_open_period", happyHour->seconds);
  }
  // Only administrators start open puzzles, and they need not wait between two.
  _reply.Int("next_open_puzzle_allowed_time", 0)
      .Int("create_open_puzzle_period", 0)
      .Text("contact_url", _call.settings.contactUrl)
      .Text("puzzle_images_dir", Gallery::PICTURES)
      .Text("puzzle_thumbnails_dir", Gallery::THUMBNAILS)
      .Int("server_time", _call.now)
      .Int("segment_id", _call.settings.segmentID)
      .Text("voice_server", voice.server)
      .Text("voice_issuer", voice.issuer)
      .Text("voice_domain", voice.domain)
      .Text("voice_key", voice.key)
      .Text("voice_relay_key", voice.relayKey)
      .Object("connect_json", schedule)
      .Objects("servers", {gameServer});
}

/// The custom puzzles that one user gets to know: the own ones, and those of the instances shown.
class KnownPuzzles {
 public:
  // The user's own puzzles count as known from the start, so an instance of one of them does not
  // add it to the list a second time.
  KnownPuzzles(Tables& _db, int _userID) : db(_db), custom(_db.puzzles.CreatedBy(_userID)) {
    for (const Puzzle& puzzle : custom) playable.insert(puzzle.id);
  }

  /// Notes the instances' puzzles, and returns the instances whose puzzle still exists.
  std::vector<Instance> Learn(std::vector<Instance> _instances) {
    // The inner call picks the overload for a single instance, which returns false when the puzzle
    // is gone.
    std::erase_if(_instances, [this](const Instance& _one) { return !Learn(_one); });
    return _instances;
  }

  // Returns whether the puzzle exists. One that was found is remembered and not looked up again,
  // so ten instances of the same upload add it to the list once.
  bool Learn(const Instance& _instance) {
    if (playable.contains(_instance.puzzleID)) return true;
    const std::optional<Puzzle> puzzle = db.puzzles.Find(_instance.puzzleID);
    if (!puzzle) return false;
    playable.insert(puzzle->id);
    // Library puzzles are remembered but not listed, since WithLists sends them all under
    // "all_puzzles".
    if (puzzle->creatorID != Puzzle::LIBRARY) custom.push_back(*puzzle);
    return true;
  }

  const std::vector<Puzzle>& Custom() const { return custom; }

 private:
  // The object borrows the tables, so it must not outlive the store callback that it was made in.
  Tables& db;
  std::vector<Puzzle> custom;
  std::set<int> playable;
};

// Every Learn call has to come before Custom() is read for the reply, or a puzzle learned later
// would be missing from "custom_puzzles".
Reply WithLists(Reply _reply, Tables& _db, int _userID) {
  KnownPuzzles puzzles(_db, _userID);
  const auto instances = puzzles.Learn(_db.instances.Of(_userID, Standing::Player));
  const auto invitations = puzzles.Learn(_db.instances.Of(_userID, Standing::Invited));
  // Open puzzles and breakouts are fetched later, but without their puzzles.
  puzzles.Learn(_db.instances.Open());
  const std::vector<Workshop> workshops = _db.workshops.Of(_userID);
  for (const Workshop& workshop : workshops) {
    // The result is dropped on purpose: the call matters for the puzzle that it notes, not for
    // whether the breakout can be shown.
    for (const int id : _db.workshops.Breakouts(workshop.id)) puzzles.Learn(_db.instances.Get(id));
  }

  Describer describer(_db, _userID);
  const std::vector<int> friends = _db.users.FriendsOf(_userID);
  describer.Mention(friends);
  describer.Mention({_userID});
  _reply.Ids("friends", friends)
      .Objects("all_puzzles", _db.puzzles.CreatedBy(Puzzle::LIBRARY), DescribePuzzle)
      .Objects("custom_puzzles", puzzles.Custom(), DescribePuzzle)
      .Objects("instances", describer.DescribeInstances(instances))
      .Objects("invitations", describer.DescribeInstances(invitations))
      .Objects("workshops", workshops,
               [&](const Workshop& _workshop) { return describer.ListWorkshop(_workshop); });
  // This comes last, when the descriptions above have gone through the describer, so that the
  // people in them can be named.
  return describer.WithUsernames(std::move(_reply));
}

}  // namespace

Reply Connect(const Call& _call) {
  const Identity caller = _call.Identify();
  SignDeviceIn(_call, caller);
  return _call.store.Read([&](Tables& _db) {
    Reply reply;
    reply.Int("required_client_version", REQUIRED_CLIENT_VERSION);
    // The account's fields are as Identify returned them, while the figures and lists are read
    // afresh here.
    AddAccount(reply, _db, caller.user, _call.now);
    AddServerFacts(reply, _db, _call);
    return WithLists(std::move(reply), _db, caller.user.id);
  });
}

Reply GetFigures(const Call& _call) {
  // Only to read: signing the device in, as a connect does, could end the link of the user that
  // it belonged to.
  const Identity caller = _call.Recognise();
  return _call.store.Read([&](Tables& _db) {
    Reply reply = Reply::Success();
    reply.Int("userID", caller.user.id);
    AddFigures(reply, _db, caller.user.id, _call.now);
    return reply;
  });
}

}  // namespace piecemeal::server

/*
 * Lets a host start and run a workshop, and members join and enter it. The edits share one
 * endpoint, ModifyWorkshop, which looks the command up in a table of functions and runs it in a
 * write transaction on a Workshop that it loads before and stores after. A command either changes
 * fields of that object, leaving the storing to ModifyWorkshop, or writes its change through the
 * tables itself. Arguments come in the same two form fields, int_val and string_val, whose meaning
 * depends on the command.
 */
#include <algorithm>
#include <map>

#include "server/store/text.h"
#include "server/web/descriptions.h"
#include "server/web/endpoints/checks.h"
#include "server/web/endpoints/endpoints.h"

namespace piecemeal::server {
namespace {

constexpr std::size_t MAX_IMAGES = 200;
constexpr std::size_t MAX_BREAKOUTS = 200;
constexpr int NO_BREAKOUT = -1;

Reply WithWorkshop(Tables& _db, int _userID, const Workshop& _workshop) {
  Describer describer(_db, _userID);
  // The description is built first, as the argument, so the describer has already been through the
  // workshop when it adds the usernames.
  return describer.WithUsernames(
      Reply::Success().Object("workshop", describer.DescribeWorkshop(_workshop)));
}

/// Every member's app will fetch this, so it has to be a web address and not, say, a local file.
std::string ImageUrlField(const Call& _call) {
  std::string url = _call.Line("string_val", MAX_URL_LENGTH);
  if (!HostOfWebAddress(url)) throw Invalid("image_url");
  return url;
}

void ModifyTitle(const Call& _call, Tables& /*_db*/, Workshop& _workshop) {
  _workshop.title = _call.Text("string_val", MAX_TITLE_LENGTH);
  // The blank title is already in the object at this point, but the throw skips the Update in
  // ModifyWorkshop, so the stored title stays.
  if (IsBlank(_workshop.title)) throw Invalid("title");
}

void OpenOrCloseBreakouts(const Call& _call, Tables& /*_db*/, Workshop& _workshop) {
  _workshop.roomsOpen = _call.Flag("int_val");
}

void AssignBreakout(const Call& _call, Tables& _db, Workshop& _workshop) {
  const int memberID = _call.Int("int_val");
  const int instanceID = _call.Int("string_val");
  Require(_db.workshops.IsMember(_workshop.id, memberID), "not_member");
  // The member check above holds for both cases. With int_val 12, a string_val of -1 leaves member
  // 12 without a breakout, while 30 assigns them to instance 30, if that is a breakout of this
  // workshop.
  if (instanceID == NO_BREAKOUT) {
    _db.workshops.AssignRoom(_workshop.id, memberID, std::nullopt);
    return;
  }
  Require(_db.workshops.HasBreakout(_workshop.id, instanceID), "not_workshop_puzzle");
  _db.workshops.AssignRoom(_workshop.id, memberID, instanceID);
}

void AddBreakout(const Call& _call, Tables& _db, Workshop& _workshop) {
  // Members may join any breakout, so this would be a way into other people's puzzles.
  const Instance instance = InstanceField(_call, _db, "int_val");
  Require(instance.hostID == _workshop.hostID, "instance_not_found");
  Require(!_db.workshops.HasBreakout(_workshop.id, instance.id), "already_a_breakout");
  Require(_db.workshops.Breakouts(_workshop.id).size() < MAX_BREAKOUTS, "too_many_breakouts");
  _db.workshops.AddBreakout(_workshop.id, instance.id);
}

void RemoveBreakout(const Call& _call, Tables& _db, Workshop& _workshop) {
  _db.workshops.RemoveBreakout(_workshop.id, _call.Int("int_val"));
}

void AddImage(const Call& _call, Tables& _db, Workshop& _workshop) {
  std::vector<std::string> urls = _db.workshops.ImageUrls(_workshop.id);
  Require(urls.size() < MAX_IMAGES, "too_many_images");
  urls.push_back(ImageUrlField(_call));
  _db.workshops.SetImageUrls(_workshop.id, urls);
}

void RemoveImage(const Call& _call, Tables& _db, Workshop& _workshop) {
  std::vector<std::string> urls = _db.workshops.ImageUrls(_workshop.id);
  // Takes out every entry equal to the url, duplicates included; a url that is not listed leaves
  // the list as it was.
  std::erase(urls, _call.Bytes("string_val"));
  _db.workshops.SetImageUrls(_workshop.id, urls);
}

void ShowImage(const Call& _call, Tables& /*_db*/, Workshop& _workshop) {
  _workshop.shownImageUrl = ImageUrlField(_call);
}

template <int STEP>
void MoveImage(const Call& _call, Tables& _db, Workshop& _workshop) {
  std::vector<std::string> urls = _db.workshops.ImageUrls(_workshop.id);
  const auto isRow = [&](std::ptrdiff_t _index) {
    return _index >= 0 && _index < std::ssize(urls);
  };
  const std::string_view url = _call.Bytes("string_val");
  // The host's list lacks the pictures that no longer load, so its row numbers can be off.
  std::ptrdiff_t index = _call.Int("int_val");
  // The row tells duplicates apart. In the list A, B, A, url A with row 2 means the last entry;
  // with row 1, which holds B, the search settles for the first A. The range is tested first, so a
  // wild row number is never used as an index.
  if (!isRow(index) || urls.begin()[index] != url)
    index = std::ranges::find(urls, url) - urls.begin();
  // A search that finds nothing gives the size of the list as the index, which is no row.
  Require(isRow(index), "image_not_found");
  // Moving the first picture up or the last one down changes nothing and still counts as success.
  if (!isRow(index + STEP)) return;
  std::iter_swap(urls.begin() + index, urls.begin() + index + STEP);
  _db.workshops.SetImageUrls(_workshop.id, urls);
}

}  // namespace

Reply StartWorkshop(const Call& _call) {
  const User host = _call.Identify().user;
  Require(host.mayHost, "not_workshop_host");
  _call.Spend(Limit::Creations);
  return _call.store.Write([&](Tables& _db) {
    return WithWorkshop(_db, host.id,
                        _db.workshops.Create(host.id, host.name + "'s workshop", _call.now));
  });
}

Reply EnterWorkshop(const Call& _call) {
  const int userID = _call.Identify().user.id;
  return _call.store.Read([&](Tables& _db) {
    const int id = _call.Int("workshop_id");
    // Someone who is not a member gets the same answer as for a workshop that does not exist, so
    // the reply does not reveal which ids are in use.
    Require(_db.workshops.IsMember(id, userID), "workshop_not_found");
    return WithWorkshop(_db, userID, Found(_db.workshops.Find(id), "workshop_not_found"));
  });
}

Reply JoinWorkshopByCode(const Call& _call) {
  const int userID = _call.Identify().user.id;
  return _call.store.Write([&](Tables& _db) {
    const Workshop workshop = Found(FollowJoinCode(_call, _db).workshop, "code_not_found");
    // Following the code a second time is no error: a member skips the size check and so gets in
    // even when the workshop is full.
    if (!_db.workshops.IsMember(workshop.id, userID)) {
      Require(std::ssize(_db.workshops.Members(workshop.id)) < MAX_LIST_LENGTH, "workshop_full");
      _db.workshops.AddMember(workshop.id, userID);
    }
    return WithWorkshop(_db, userID, workshop);
  });
}

Reply ResetWorkshop(const Call& _call) {
  const int userID = _call.Identify().user.id;
  return _call.store.Write([&](Tables& _db) {
    const Workshop workshop = HostedWorkshop(_call, _db, userID);
    return Reply::Success().Text("join_code", _db.workshops.ResetJoinCode(workshop.id));
  });
}

Reply ModifyWorkshop(const Call& _call) {
  static const std::map<std::string_view, void (*)(const Call&, Tables&, Workshop&)> COMMANDS = {
      {"modify_title", ModifyTitle},
      {"open_or_close_breakouts", OpenOrCloseBreakouts},
      {"assign_breakout_puzzle", AssignBreakout},
      {"add_breakout_puzzle", AddBreakout},
      {"remove_breakout_puzzle", RemoveBreakout},
      {"add_image_url", AddImage},
      {"remove_image_url", RemoveImage},
      {"set_cur_image_url", ShowImage},
      {"move_image_url_up", MoveImage<-1>},
      {"move_image_url_down", MoveImage<1>},
  };
  const int userID = _call.Identify().user.id;
  const int workshopID = _call.store.Write([&](Tables& _db) {
    Workshop workshop = HostedWorkshop(_call, _db, userID);
    const auto command = COMMANDS.find(_call.Bytes("command"));
    if (command == COMMANDS.end()) throw Invalid("command");
    command->second(_call, _db, workshop);
    _db.workshops.Update(workshop);
    return workshop.id;
  });
  // This waits until the write above is over, because DeleteRemovedPicture opens a transaction of
  // its own and has to find the list already stored without the url.
  if (_call.Bytes("command") == "remove_image_url") {
    DeleteRemovedPicture(_call, workshopID, _call.Bytes("string_val"));
  }
  return Reply::Success();
}

}  // namespace piecemeal::server

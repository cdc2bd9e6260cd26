/*
 * Fills the server's storage limits through ordinary requests until it refuses, then checks who is
 * held up and what frees the room again. Storage sets small limits for each account, while
 * AddressRoom limits what one network address may add in a day and lets guests come from chosen
 * addresses. TableOfSize gives tables of an exact length, so the tests can work out in advance
 * which save is the first not to fit.
 */
#include "web_fixture.h"

namespace piecemeal {
namespace {

constexpr int INSTANCES = 5;
constexpr int SAVED_BYTES = 40'000;
constexpr int PICTURES = 3;
/// Far more than any account is allowed, so that a loop without a limit ends.
constexpr int FLOOD = 50;

/// Ann's table with this many bytes of notes in it.
std::string TableOfSize(std::size_t _bytes) {
  // The start is 65 bytes and the end 2, so a size of 100 gets 33 letters. A size below 67 would
  // wrap around in the unsigned subtraction.
  const std::string start = R"({"width":4,"height":3,"scatterType":0,"defaultPlaced":false,"n":")";
  return start + std::string(_bytes - start.size() - 2, 'x') + "\"}";
}

class Storage : public WebFixture {
 protected:
  Storage()
      : WebFixture([](server::ServerSettings& _settings) {
          // Replaces the whole storage group, so limits not named here take their defaults.
          // Pictures get 1 GiB, which leaves their number as the limit that bites.
          _settings.storage = {.instances = INSTANCES,
                               .savedBytes = SAVED_BYTES,
                               .workshopPictures = PICTURES,
                               .workshopPictureBytes = std::int64_t{1} << 30U};
        }) {}

  // Gives the picture's address, or the refusal's name. Callers tell them apart by the leading
  // "http".
  std::string Upload(WebUser& _host, int _workshop, QSize _size = {40, 30}) {
    const WebAnswer reply = _host.PostMultipart(
        "upload_workshop_image",
        {{"workshop_id", _workshop}, {"imageUpload", EncodePng(TestPicture(_size))}});
    return reply.Outcome() == "success" ? reply["url"].Utf8() : reply.Outcome();
  }

  std::string Modify(WebUser& _host, int _workshop, const char* _command, const std::string& _url) {
    return _host
        .Get("modify_workshop", {{"workshop_id", _workshop},
                                 {"command", _command},
                                 {"int_val", -1},
                                 {"string_val", _url}})
        .Outcome();
  }

  // The address must begin with the server's base, which is cut off because Fetch takes a path.
  // Eve asks, who has no part in the workshop.
  int Served(const std::string& _url) {
    return eve.Fetch(_url.substr(server.BaseUrl().size())).status;
  }

  int StartWorkshop(WebUser& _host) {
    // Comes first because starting a workshop needs the right to host.
    server.LetHost(_host.id);
    return _host.PostForm("start_workshop")["workshop"]["id"].Int();
  }
};

TEST_F(Storage, AnAccountThatStartsPuzzlesWithoutEndIsStopped) {
  // The fixture has already started one for Ann, so four more succeed and the fifth attempt is
  // refused.
  int started = 1;
  WebAnswer refusal;
  for (int attempt = 0; attempt < FLOOD; ++attempt) {
    const WebAnswer reply = ann.StartPuzzle(puzzle);
    if (!reply["id"].Exists()) {
      refusal = reply;
      break;
    }
    ++started;
  }
  EXPECT_EQ(started, INSTANCES);
  EXPECT_EQ(refusal.status, 403);
  EXPECT_EQ(refusal.Outcome(), "too_many_instances");
  EXPECT_TRUE(bob.StartPuzzle(puzzle)["id"].Exists()) << "others are not held up";
  EXPECT_EQ(Join(bob), "success") << "and Ann's tables are open to them";
}

TEST_F(Storage, SavedTablesStayWithinTheirHostsRoom) {
  // With the fixture's instance this makes three of the five allowed, so the refusals below are
  // about bytes and not about the number of instances.
  const int second = ann.StartPuzzle(puzzle)["id"].Int();
  const WebAnswer thirdRecord = ann.StartPuzzle(puzzle);
  const int third = thirdRecord["id"].Int();
  // Two of these fill the room of 40,000 bytes exactly, so even 100 more are too many.
  const std::string half = TableOfSize(SAVED_BYTES / 2);
  EXPECT_EQ(ann.Save(instance, {{"state", half}}).Outcome(), "success");
  EXPECT_EQ(ann.Save(second, {{"state", half}}).Outcome(), "success");

  const WebAnswer over = ann.Save(third, {{"state", TableOfSize(100)}});
  EXPECT_EQ(over.status, 403);
  EXPECT_EQ(over.Outcome(), "storage_full");
  EXPECT_EQ(ann.StartPuzzle(puzzle).Outcome(), "storage_full");
  bob.Get("join_by_code", {{"join_code", thirdRecord["join_code"].Utf8()}});
  // Bob has saved nothing of his own, so the refusal can only come from Ann's room.
  EXPECT_EQ(bob.Save(third, {{"state", TableOfSize(100)}}).Outcome(), "storage_full")
      << "a host's room is the same whoever saves";

  EXPECT_EQ(ann.Save(instance, {{"state", half}}).Outcome(), "success")
      << "a table that grows no bigger always fits";
  // Shrinking this table from 20,000 to 1000 bytes brings the total to 21,000, which makes room
  // for the third.
  EXPECT_EQ(ann.Save(second, {{"state", TableOfSize(1000)}}).Outcome(), "success");
  EXPECT_EQ(ann.Save(third, {{"state", TableOfSize(1000)}}).Outcome(), "success");
  // The other two tables hold 21,000 bytes, so one of 40,000 cannot fit beside them.
  EXPECT_EQ(ann.Save(third, {{"state", TableOfSize(SAVED_BYTES)}}).Outcome(), "storage_full");
}

TEST_F(Storage, WorkshopPicturesAreCountedAndLeaveWithTheList) {
  const int workshop = StartWorkshop(ann);
  std::vector<std::string> uploaded;
  std::string refusal;
  for (int attempt = 0; attempt < FLOOD && refusal.empty(); ++attempt) {
    // An address joins the uploaded ones. Anything else becomes the refusal, which ends the loop.
    const std::string url = Upload(ann, workshop);
    (url.starts_with("http") ? uploaded.emplace_back(url) : refusal) = url;
  }
  EXPECT_EQ(std::ssize(uploaded), PICTURES);
  EXPECT_EQ(refusal, "too_many_images");

  const std::string& listed = uploaded.at(0);
  // Added twice on purpose: a single removal must still take the picture away.
  Modify(ann, workshop, "add_image_url", listed);
  Modify(ann, workshop, "add_image_url", listed);
  ASSERT_EQ(Served(listed), 200);
  ASSERT_EQ(Modify(ann, workshop, "remove_image_url", listed), "success");
  EXPECT_EQ(Served(listed), 404);
  EXPECT_EQ(Served(uploaded.at(1)), 200);
  EXPECT_THAT(Upload(ann, workshop), testing::StartsWith("http")) << "its room is free again";

  // Nobody's removal reaches the pictures of another workshop.
  const int bobs = StartWorkshop(bob);
  // Ann lists Bob's picture as her own and removes it, and Bob tries to remove one of hers that he
  // never listed. Neither may delete a file.
  const std::string his = Upload(bob, bobs);
  Modify(ann, workshop, "add_image_url", his);
  Modify(ann, workshop, "remove_image_url", his);
  Modify(bob, bobs, "remove_image_url", uploaded.at(1));
  EXPECT_EQ(Served(his), 200);
  EXPECT_EQ(Served(uploaded.at(1)), 200);
}

/// Rate limits on, behind a proxy so that guests can come from chosen addresses.
class AddressRoom : public WebFixture {
 protected:
  static constexpr std::int64_t A_DAY = std::int64_t{1} << 20U;
  static constexpr std::size_t TABLE = 200'000;

  AddressRoom()
      : WebFixture([](server::ServerSettings& _settings) {
          _settings.rateLimits = true;
          _settings.trustedProxy = "127.0.0.1";
          _settings.storage.bytesPerAddressADay = A_DAY;
        }) {}

  /// A guest of its own, as a new guest comes free.
  WebUser NewGuestAt(const std::string& _address) {
    // The counter gives each guest a new account, so the limits for one account never come into
    // play and only the address can be the reason for a refusal.
    WebUser guest = Device("guest-" + std::to_string(++guests));
    guest.extraHeaders = {"X-Forwarded-For: " + _address};
    return guest;
  }

  /// Starts a puzzle as a new guest and saves a big table in it: the outcome of whichever
  /// refuses, or "success".
  std::string Fill(const std::string& _address) {
    // Either step can refuse: starting takes room as well as saving.
    WebUser guest = NewGuestAt(_address);
    const WebAnswer started = guest.StartPuzzle(puzzle);
    if (!started["id"].Exists()) return started.Outcome();
    lastFilled = started["id"].Int();
    return guest.Save(lastFilled, {{"state", TableOfSize(TABLE)}}).Outcome();
  }

  int guests = 0;
  int lastFilled = 0;
};

TEST_F(AddressRoom, GuestsInTurnFromOneAddressFillOnlyItsDailyRoom) {
  // A round takes 16,384 + 200,000 = 216,384 bytes of the day's 1,048,576. Four leave 183,040, and
  // the fifth still starts and may overdraw with its table, so the sixth is refused.
  int filled = 0;
  std::string refusal;
  while (filled < FLOOD && (refusal = Fill("10.1.2.3")) == "success") ++filled;
  // Each round takes 16 KiB for the instance and the table's bytes; the last to fit overdraws.
  EXPECT_EQ(filled, 5);
  EXPECT_EQ(refusal, "storage_full");

  WebUser later = NewGuestAt("10.1.2.3");
  EXPECT_EQ(later.StartPuzzle(puzzle).Outcome(), "storage_full");
  EXPECT_EQ(Fill("10.7.7.7"), "success") << "another address has room of its own";

  clock.Advance(86'400);
  EXPECT_EQ(Fill("10.1.2.3"), "success") << "and the address has room again the next day";
}

TEST_F(AddressRoom, ASaveIsChargedToTheSaversAddressOnlyForWhatItAdds) {
  WebUser host = NewGuestAt("10.1.2.3");
  const WebAnswer started = host.StartPuzzle(puzzle);
  const int table = started["id"].Int();
  // Comes from another address than the host, so that it shows which of the two is charged.
  WebUser friendOf = NewGuestAt("10.4.4.4");
  ASSERT_EQ(friendOf.Get("join_by_code", {{"join_code", started["join_code"].Utf8()}}).Outcome(),
            "success");
  // Saving the same table again and again adds nothing.
  for (int save = 0; save < FLOOD; ++save) {
    // Charged in full each time, 50 saves would come to 10,000,000 bytes, nearly ten times the
    // day's room.
    ASSERT_EQ(friendOf.Save(table, {{"state", TableOfSize(TABLE)}}).Outcome(), "success");
  }
  // Uses up what is left of the friend's address, with new guests, until one is refused.
  for (int round = 0; round < FLOOD && Fill("10.4.4.4") == "success"; ++round) {
  }
  EXPECT_EQ(friendOf.Save(table, {{"state", TableOfSize(TABLE + 1000)}}).Outcome(), "storage_full");
  EXPECT_EQ(friendOf.Save(table, {{"state", TableOfSize(TABLE - 1000)}}).Outcome(), "success")
      << "a table that does not grow is always saved";
  // The table now has 199,000 bytes, so this adds 2000, charged to the host's address, which has
  // hardly been used.
  EXPECT_EQ(host.Save(table, {{"state", TableOfSize(TABLE + 1000)}}).Outcome(), "success")
      << "the host's own address still has room";
}

}  // namespace
}  // namespace piecemeal

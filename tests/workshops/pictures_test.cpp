/*
 * Exercises the host's list of pictures and the picture that each lobby shows. A new address is
 * stored with the web service after the host's own app has loaded it, and every app then loads the
 * chosen picture for itself. That makes timing matter: tests hold a picture's answer in one app or
 * in all of them, and run for about 20 seconds to see a load given up.
 */
#include "platform/pictures.h"

#include "workshops/workshop_fixture.h"

namespace piecemeal {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct Pictures : WorkshopTest {
  std::vector<QString> Listed() const { return Column(pictures.rows, &ImageEntry::url); }

  // Has to stand before the addresses: members are initialised in this order, and Publish reaches
  // the apps launched by then.
  Attendee& bob = Admit("Bob");
  const QString wide = Publish("wide.png", {60, 20});
  const QString tall = Publish("tall.png", {20, 60});
  const QString sliver = Publish("sliver.png", {1, 900});
};

TEST_F(Pictures, TheListItsOrderAndTheShownPictureAreKept) {
  for (const QString& url : {wide, tall, wide, sliver}) AddPicture(url);
  // The first row cannot go up nor the last one down, so the only requests are those of the four
  // additions.
  pictures.LobbyImageMoveUp(0);
  pictures.LobbyImageMoveDown(3);
  EXPECT_EQ(host.app.http.Count("modify_workshop"), 4);
  // From wide, tall, wide, sliver this makes wide, tall, sliver, wide, and the next move wide,
  // sliver, tall, wide.
  pictures.LobbyImageMoveUp(3);
  Exchange();
  pictures.LobbyImageMoveDown(1);
  Exchange();
  EXPECT_THAT(Listed(), ElementsAre(wide, sliver, tall, wide));

  // Removal goes by address, so taking out row 3 takes the same picture from row 0 as well. The
  // rows are gone at once, which is why row 1 is already the tall picture when it is selected
  // below.
  pictures.LobbyImageRemove(3);
  EXPECT_EQ(host.app.Agree(), host.app.Text("Messages/confirm_remove_image"));
  pictures.LobbyImageSelected(1);
  Exchange();
  EXPECT_THAT(Listed(), ElementsAre(sliver, tall));

  ReEnter(host);
  RunFor(1s, SLOW_FRAME);
  EXPECT_THAT(Listed(), ElementsAre(sliver, tall));
  EXPECT_THAT(Column(pictures.rows, &ImageEntry::selected), ElementsAre(false, true));
  EXPECT_FALSE(pictures.rows[0].image.isNull());
  EXPECT_EQ(host.ShownPicture(), QSize(20, 60));
  EXPECT_EQ(bob.ShownPicture(), QSize(20, 60));
}

TEST_F(Pictures, ABadAddressEndsAsAFailedLoadForTheHostAndForMembers) {
  const TempFolder folder;
  TestPicture({40, 40}).save((folder / "private.png").c_str());
  // A JPEG whose header claims 60,000 pixels each way.
  std::string huge = EncodeJpeg(TestPicture({40, 40}), 50);
  // In a JPEG the frame marker is followed by two bytes of length and one of precision, so the
  // height and width start five bytes in. EA 60 is 60,000.
  huge.replace(huge.find("\xFF\xC0") + 5, 4, "\xEA\x60\xEA\x60");
  for (Attendee& attendee : attendees) {
    attendee.app.http.Answer("page.html", "<html></html>");
    attendee.app.http.Answer("huge.jpg", huge);
    attendee.app.http.Hold("wide.png");
  }

  for (const QString& url :
       {QString("   "), QUrl::fromLocalFile((folder / "private.png").c_str()).toString(),
        QString("http://pictures.test/page.html"), QString("http://pictures.test/huge.jpg"),
        wide}) {
    SCOPED_TRACE(url.toStdString());
    // Makes Bob load an address that the host's app does not get as far as storing.
    bob.app.link.Inject(
        JsonWriter("workshop_set_cur_image_url").Text("cur_image_url", url).Finish());
    AddPicture(url);
    // With the second that AddPicture runs, the row is still there at 19 seconds and gone at 21,
    // whatever is wrong with the address.
    RunFor(18s, SLOW_FRAME);
    EXPECT_THAT(Listed(), ElementsAre(url));
    RunFor(2s, SLOW_FRAME);
    EXPECT_THAT(Listed(), IsEmpty());
    EXPECT_EQ(host.app.Agree(), host.app.Text("Messages/could_not_load_image"));
    EXPECT_EQ(bob.Workshop()->cur_image_url, url);
    EXPECT_TRUE(bob.ShownPicture().isEmpty());
    EXPECT_FALSE(bob.Lobby().lobbyPicture.Loading());
    EXPECT_EQ(bob.app.Dialog(), "");
  }
  EXPECT_EQ(host.app.http.Count("modify_workshop"), 0);
}

TEST_F(Pictures, AStoredPictureThatHasGoneDropsOutWithoutAWord) {
  AddPicture(wide);
  host.app.http.Fail("wide.png");
  ReEnter(host);
  RunFor(21s, SLOW_FRAME);
  EXPECT_THAT(Listed(), IsEmpty());
  EXPECT_EQ(host.app.Dialog(), "");
  // The one request is the addition: the row leaves the host's list, but the stored record is not
  // touched.
  EXPECT_EQ(host.app.http.Count("modify_workshop"), 1);
}

TEST_F(Pictures, APictureThatIsRemovedWhileLoadingIsNotStored) {
  host.app.http.Hold("wide.png");
  AddPicture(wide);
  pictures.LobbyImageRemove(0);
  host.app.Agree();
  host.app.http.Release("wide.png");
  RunFor(21s, SLOW_FRAME);
  // Had the late picture been stored, an addition would be the last command.
  EXPECT_EQ(host.app.http.LastValue("modify_workshop", "command"), "remove_image_url");
  EXPECT_EQ(host.app.Dialog(), "");
}

TEST_F(Pictures, ASlowPictureDoesNotReplaceANewerOne) {
  AddPicture(wide);
  AddPicture(tall);
  bob.app.http.Hold("wide.png");
  for (const int row : {0, 1}) {
    pictures.LobbyImageSelected(row);
    RunFor(1s, SLOW_FRAME);
  }
  bob.app.http.Release("wide.png");
  RunFor(21s, SLOW_FRAME);
  EXPECT_EQ(bob.ShownPicture(), QSize(20, 60));
}

TEST_F(Pictures, AnUploadFromTheServersOwnMachineIsFetchedByTheMembersWayToTheServer) {
  UploadPicture({60, 40});
  // With its port changed, the address of the uploaded picture leads nowhere. The picture still
  // has to appear, fetched from the server at the address that the app itself uses.
  QUrl deadEnd(Listed().at(0));
  deadEnd.setPort(1);
  lobby.lobbyPicture.ShowLobbyImage(deadEnd.toString());
  RunFor(2s);
  EXPECT_EQ(host.ShownPicture(), QSize(60, 40));
}

TEST_F(Pictures, ARefusedUploadAddsNoRow) {
  host.app.http.Answer("upload_workshop_image", R"({"success":"false","message":"no"})");
  UploadPicture({1, 1});
  EXPECT_EQ(host.app.Dialog(), host.app.Text("Messages/error_uploading_image"));
  EXPECT_THAT(Listed(), IsEmpty());
  const HttpRequest upload = host.app.http.Requests("upload_workshop_image").at(0);
  QStringList parts;
  for (const HttpField& part : upload.fields) parts << part.name;
  EXPECT_EQ(parts.join(' '), "workshop_id imageUpload unique_id account_id");
}

}  // namespace
}  // namespace piecemeal

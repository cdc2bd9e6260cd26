/*
 * Checks which puzzles and pictures the server hands out, to whom and in what form. Library
 * puzzles are added through the server's own commands and uploads through a user who may host; the
 * records are then read from a Connect reply and the files fetched from the folders named there.
 * The tests also cover retiring, deleting, refused uploads, paths that must not be served, and the
 * filling of an empty library.
 */
#include "server/starter_library.h"
#include "web_fixture.h"

namespace piecemeal {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

class Catalogue : public WebFixture {
 protected:
  // Without this right an upload answers not_workshop_host, as the row with Bob's client ID shows.
  Catalogue() { server.LetHost(ann.id); }

  // Takes the folder from a new Connect reply under the given key, as the app would, and fetches
  // as Eve, who uploads nothing in these tests. The query after the file name must not keep the
  // picture from being found.
  WebAnswer Picture(const char* _folderKey, int _puzzleID) {
    return eve.Fetch(eve.Connect()[_folderKey].Utf8() + "/" + std::to_string(_puzzleID) +
                     ".jpg?r=5");
  }
};

TEST_F(Catalogue, ALibraryPictureIsTurnedUprightAndScaled) {
  // Stored lying down at 4096 by 1024. Turned upright that is 1024 by 4096, and scaling by half
  // gives the 512 by 2048 expected below; the thumbnail keeps the same 1 to 4 shape at 160 by 640.
  std::string file = EncodeJpeg(TestPicture({4096, 1024}), 80);
  using namespace std::string_literals;
  // The note that a camera leaves when it was held on its side.
  file.insert(2,
              "\xFF\xE1\0\x22"
              "Exif\0\0MM\0*\0\0\0\x08\0\x01\x01\x12\0\x03\0\0\0\x01\0\x06\0\0\0\0\0\0"s);
  const int id = server.Commands().AddPuzzle({.title = "Tall"}, file);

  const Json record = eve.Connect()["all_puzzles"].At(1);
  EXPECT_EQ(record["custom_creator_id"].Int(), -1);
  EXPECT_EQ(QSize(record["width"].Int(), record["height"].Int()), QSize(512, 2048));
  const QImage picture = DecodePicture(Picture("puzzle_images_dir", id).body);
  ASSERT_EQ(picture.size(), QSize(512, 2048));
  // Half way across and 8 pixels down. The factor of two leaves room for the colour loss of JPEG.
  const QColor top = picture.pixelColor(256, 8);
  EXPECT_GT(top.red(), 2 * top.blue()) << "the red left edge is now the top";
  EXPECT_EQ(ReadPictureSize(Picture("puzzle_thumbnails_dir", id).body), QSize(160, 640));
}

TEST_F(Catalogue, ARetiredPuzzleStaysPlayable) {
  server.Commands().RetirePuzzle(puzzle);
  EXPECT_THAT(Column(ann.Connect()["all_puzzles"], "retired"), ElementsAre("true"));
  EXPECT_EQ(Join(bob), "success");
  EXPECT_EQ(Picture("puzzle_images_dir", puzzle).status, 200);
}

TEST_F(Catalogue, AnUploadIsKnownOnlyToThoseWhoPlayIt) {
  QImage photograph = TestPicture({300, 200});
  // Travels inside the PNG as a text entry, and must be gone from the file that is served.
  photograph.setText("Comment", "taken at my home");
  const Json record = UploadPuzzle(ann, {{"imageUpload", EncodePng(photograph)},
                                         {"shortDesc", "By the sea"},
                                         {"linkURL", "example.org/ann "}})["puzzle"];
  const int id = record["id"].Int();
  EXPECT_GE(id, 1'000'000);
  EXPECT_EQ(record["custom_creator_id"].Int(), ann.id);
  EXPECT_EQ(record["short_description"].Utf8(), "By the sea");
  // The trailing space is cut off and the missing scheme filled in.
  EXPECT_EQ(record["link_url"].Utf8(), "https://example.org/ann");
  const std::string served = Picture("puzzle_images_dir", id).body;
  EXPECT_EQ(DecodePicture(served).size(), photograph.size());
  EXPECT_EQ(served.find("my home"), std::string::npos);

  EXPECT_EQ(bob.Connect()["custom_puzzles"].Count(), 0U);
  EXPECT_EQ(bob.StartPuzzle(id).Outcome(), "puzzle_not_found");
  // Replaces the fixture's join code, so that Bob joins the game of this upload. Having joined, he
  // sees the puzzle and may start games of it himself.
  code = ann.StartPuzzle(id)["join_code"].Utf8();
  Join(bob);
  EXPECT_THAT(Column(bob.Connect()["custom_puzzles"], "title"), ElementsAre("Holiday"));
  EXPECT_EQ(bob.StartPuzzle(id).status, 200);
}

TEST_F(Catalogue, OnlyTheUploaderDeletesAPuzzle) {
  const int id = UploadPuzzle(ann)["puzzle"]["id"].Int();
  const WebAnswer started = ann.StartPuzzle(id);
  code = started["join_code"].Utf8();
  EXPECT_EQ(bob.Get("delete_custom_puzzle", {{"puzzle_id", id}}).Outcome(), "puzzle_not_found");
  // Being a host is not enough: a library puzzle is not Ann's to delete, and she gets the same
  // answer as Bob does for hers.
  EXPECT_EQ(ann.Get("delete_custom_puzzle", {{"puzzle_id", puzzle}}).Outcome(), "puzzle_not_found");
  EXPECT_EQ(ann.Get("delete_custom_puzzle", {{"puzzle_id", id}}).Outcome(), "success");

  const WebAnswer after = ann.Connect();
  EXPECT_EQ(after["custom_puzzles"].Count(), 0U);
  // The game on the deleted puzzle has left the list, while the fixture's own game remains.
  EXPECT_THAT(Column(after["instances"], "id"), ElementsAre(std::to_string(instance)));
  EXPECT_EQ(Picture("puzzle_thumbnails_dir", id).status, 404);
  EXPECT_EQ(Join(bob), "puzzle_not_found");
  EXPECT_EQ(ann.Save(started["id"].Int()).Outcome(), "success") << "or the app would drop its link";
}

TEST_F(Catalogue, BadUploadsAreRefused) {
  const std::string good = EncodePng(TestPicture({200, 200}));
  // Each row spoils one field of an upload that is otherwise accepted. A width of 4097 is one more
  // than the library picture above has. The last row puts 22,020,096 bytes behind a valid picture,
  // so it is refused for its size and not for its content.
  const std::vector<std::pair<WebFields, std::string>> cases = {
      {{{"unique_id", bob.clientID}}, "not_workshop_host"},
      {{{"title", ""}}, "invalid_title"},
      {{{"linkURL", "file:///etc/passwd"}}, "invalid_linkURL"},
      {{{"imageUpload", "<svg/>"}}, "invalid_image"},
      {{{"imageUpload", good.substr(0, good.size() / 2)}}, "invalid_image"},
      {{{"imageUpload", EncodePng(TestPicture({200, 32}))}}, "invalid_image"},
      {{{"imageUpload", EncodePng(TestPicture({4097, 64}))}}, "invalid_image"},
      {{{"imageUpload", good + std::string(21 << 20, 'x')}}, "too_large"},
  };
  for (const auto& [fields, refusal] : cases)
    EXPECT_EQ(UploadPuzzle(ann, fields).Outcome(), refusal);
  EXPECT_EQ(ann.Connect()["custom_puzzles"].Count(), 0U);
}

TEST_F(Catalogue, NothingButPicturesIsServed) {
  // The paths try to leave the folder with dots, plain and as %2e%2e, and to confuse the name with
  // an encoded NUL or line break. Others are well formed but name nothing that exists.
  for (const char* path :
       {"", "piecemeal.db", "outbox/", "puzzle_images/", "puzzle_images/../piecemeal.db",
        "puzzle_images/%2e%2e/piecemeal.db", "puzzle_images/1.jpg/../../piecemeal.db",
        "piecemeal.db%00/puzzle_images/1.jpg", "puzzle_images/1.jpg%0A", "/etc/passwd",
        "puzzle_images/2.jpg", "script/unknown.php"}) {
    const WebAnswer answer = eve.Fetch(path);
    EXPECT_EQ(answer.status, 404) << path;
    EXPECT_THAT(answer.body, Not(HasSubstr("success")));
  }
}

TEST(StarterLibrary, FillsAnEmptyLibraryOnceWithWhatCanBeRead) {
  const SimulatedClock clock;
  TestServer server(clock);
  std::vector<server::Photograph> photographs = server::StarterLibrary();
  // Breaks the second entry, which must be skipped without stopping the ones after it.
  photographs[1].file = "missing.jpg";
  server.Commands().FillEmptyLibrary(photographs);
  // The library is no longer empty by now, so this call must add nothing; nine more puzzles would
  // make the count 18.
  server.Commands().FillEmptyLibrary(photographs);

  const Json library = WebUser(server.BaseUrl(), "visitor").Connect()["all_puzzles"];
  EXPECT_EQ(library.Count(), 9U);
  EXPECT_THAT(Column(library, "description"), testing::Each(HasSubstr("licence CC")));
  // The app's translated texts are keyed on these ids, so the missing one leaves a gap.
  for (const Json& puzzle : library.Items()) {
    const int id = puzzle["id"].Int();
    ASSERT_NE(id, 2);
    // Entry n of the list has the ID n + 1, whether or not the entries before it could be read: ID
    // 3 belongs to photographs[2] although ID 2 is absent.
    EXPECT_EQ(puzzle["title"].Utf8(), photographs.at(id - 1).texts.title);
  }
}

}  // namespace
}  // namespace piecemeal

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
  const std::string start = R"({"width":4,"height":3,"scatterType":0,"defaultPlaced":false,"n":")";
  return start + std::string(_bytes - start.size() - 2, 'x') + "\"}";
}

class Storage : public WebFixture {
 protected:
  Storage()
      : WebFixture([](server::ServerSettings& _settings) {
          _settings.storage = {.instances = INSTANCES,
                               .savedBytes = SAVED_BYTES,
                               .workshopPictures = PICTURES,
                               .workshopPictureBytes = std::int64_t{1} << 30U};
        }) {}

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

  int Served(const std::string& _url) {
    return eve.Fetch(_url.substr(server.BaseUrl().size())).status;
  }

  int StartWorkshop(WebUser& _host) {
    server.LetHost(_host.id);
    return _host.PostForm("start_workshop")["workshop"]["id"].Int();
  }
};

TEST_F(Storage, AnAccountThatStartsPuzzlesWithoutEndIsStopped) {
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
  const int second = ann.StartPuzzle(puzzle)["id"].Int();
  const WebAnswer thirdRecord = ann.StartPuzzle(puzzle);
  const int third = thirdRecord["id"].Int();
  const std::string half = TableOfSize(SAVED_BYTES / 2);
  EXPECT_EQ(ann.Save(instance, {{"state", half}}).Outcome(), "success");
  EXPECT_EQ(ann.Save(second, {{"state", half}}).Outcome(), "success");

  const WebAnswer over = ann.Save(third, {{"state", TableOfSize(100)}});
  EXPECT_EQ(over.status, 403);
  EXPECT_EQ(over.Outcome(), "storage_full");
  EXPECT_EQ(ann.StartPuzzle(puzzle).Outcome(), "storage_full");
  bob.Get("join_by_code", {{"join_code", thirdRecord["join_code"].Utf8()}});
  EXPECT_EQ(bob.Save(third, {{"state", TableOfSize(100)}}).Outcome(), "storage_full")
      << "a host's room is the same whoever saves";

  EXPECT_EQ(ann.Save(instance, {{"state", half}}).Outcome(), "success")
      << "a table that grows no bigger always fits";
  EXPECT_EQ(ann.Save(second, {{"state", TableOfSize(1000)}}).Outcome(), "success");
  EXPECT_EQ(ann.Save(third, {{"state", TableOfSize(1000)}}).Outcome(), "success");
  EXPECT_EQ(ann.Save(third, {{"state", TableOfSize(SAVED_BYTES)}}).Outcome(), "storage_full");
}

TEST_F(Storage, WorkshopPicturesAreCountedAndLeaveWithTheList) {
  const int workshop = StartWorkshop(ann);
  std::vector<std::string> uploaded;
  std::string refusal;
  for (int attempt = 0; attempt < FLOOD && refusal.empty(); ++attempt) {
    const std::string url = Upload(ann, workshop);
    (url.starts_with("http") ? uploaded.emplace_back(url) : refusal) = url;
  }
  EXPECT_EQ(std::ssize(uploaded), PICTURES);
  EXPECT_EQ(refusal, "too_many_images");

  const std::string& listed = uploaded.at(0);
  Modify(ann, workshop, "add_image_url", listed);
  Modify(ann, workshop, "add_image_url", listed);
  ASSERT_EQ(Served(listed), 200);
  ASSERT_EQ(Modify(ann, workshop, "remove_image_url", listed), "success");
  EXPECT_EQ(Served(listed), 404);
  EXPECT_EQ(Served(uploaded.at(1)), 200);
  EXPECT_THAT(Upload(ann, workshop), testing::StartsWith("http")) << "its room is free again";

  // Nobody's removal reaches the pictures of another workshop.
  const int bobs = StartWorkshop(bob);
  const std::string his = Upload(bob, bobs);
  Modify(ann, workshop, "add_image_url", his);
  Modify(ann, workshop, "remove_image_url", his);
  Modify(bob, bobs, "remove_image_url", uploaded.at(1));
  EXPECT_EQ(Served(his), 200);
  EXPECT_EQ(Served(uploaded.at(1)), 200);
}

}  // namespace
}  // namespace piecemeal

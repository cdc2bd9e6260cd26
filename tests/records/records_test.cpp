/*
 * Feeds JSON and plain text to the records and checks what they make of it, above all where input
 * is malformed, very large or already known. Decoders keep what they read before the first bad
 * item. Records turn the parsed values into times, titles, captions and initials. The registry
 * merges new records into those it holds, and the shuffle is checked for its reach and its use of
 * random numbers.
 */
#include <gmock/gmock.h>

#include "base/json.h"
#include "records/decoders.h"
#include "records/registry.h"
#include "records/shuffle.h"
#include "records/translator.h"
#include "records/user_info.h"
#include "records/workshop_info.h"
#include "support/log_capture.h"

namespace piecemeal {

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;
using testing::SizeIs;

Json Parsed(std::string_view _text) { return Json::Parse(_text).value(); }

TEST(Decoders, AnIdListKeepsWhatCameBeforeABadItem) {
  // Empty items are skipped, but one holding just a blank is bad: ",,5,,7" gives 5 and 7, while
  // "1, ,3" ends after 1. 2147483648 is one more than a 32-bit int can hold and counts as bad too,
  // instead of wrapping round.
  const std::pair<QString, std::vector<int>> CASES[] = {
      {"", {}},         {",,5,,7", {5, 7}},      {"5,x,7", {5}}, {" 12 , -3 ", {12, -3}},
      {"1,2.5,3", {1}}, {"1,2147483648,3", {1}}, {"1, ,3", {1}}, {"null", {}},
  };
  for (const auto& [text, ids] : CASES) EXPECT_EQ(SplitIntList(text), ids) << text.toStdString();

  EXPECT_THAT(SplitIntList(QString("7,").repeated(999) + "7"), SizeIs(1000));
  // One item above 1000 costs two: 1001 items give 999. It is as if the text were split into at
  // most 1000 parts, the last being "7,7" and therefore bad.
  EXPECT_THAT(SplitIntList(QString("7,").repeated(1000) + "7"), SizeIs(999));
}

TEST(Decoders, AMapStopsAtItsFirstBadPair) {
  const LogCapture log;
  // Values may be text or numbers. The pair after "x" is lost although it is good in itself, and
  // the result is ordered by key, so 4 comes before 12.
  EXPECT_THAT(ReadIntIntDictionary(Parsed(R"({"12":"3","4":5,"x":"4","9":"1"})")),
              ElementsAre(Pair(4, 5), Pair(12, 3)));
  EXPECT_TRUE(log.Contains("ReadIntIntDictionary(): Error parsing integer."));
  EXPECT_THAT(ReadIntIntDictionary(Parsed("null")), IsEmpty());
}

TEST(Records, TimesKeepEverySecondBeyond2038) {
  // These times are beyond a signed 32-bit integer, and at this size a float can only step by 256,
  // so either type would spoil the last digits. Each field has its own value, which would reveal a
  // mix-up.
  const PuzzleInstanceInfo instance(Parsed(
      R"({"state_time":"4102444801.5","creation_time":4102444801,"last_played_time":"4102444802",
          "completion_time":4102444803})"));
  EXPECT_EQ(instance.state_time, 4102444801.5);
  EXPECT_EQ(instance.creation_time, 4102444801);
  EXPECT_EQ(instance.last_played_time, 4102444802);
  EXPECT_EQ(instance.completion_time, 4102444803);
  const Json workshop = Parsed(R"({"creation_time":4102444804})");
  EXPECT_EQ(WorkshopInfo(workshop).creation_time, 4102444804);
  EXPECT_EQ(WorkshopRecord(workshop).creation_time, 4102444804);
  // The server versions a picture by the time it was added.
  EXPECT_EQ(PuzzleInfo(Parsed(R"({"image_version":4102444805})")).image_version, 4102444805);
}

TEST(Records, ALanguagesOwnTitleWinsOverTheRecords) {
  struct OneTitle : Translator {
    QString Translate(const QString& _term) const override {
      // Giving the term back unchanged means that there is no translation, so the description
      // below falls back to the record's own.
      return _term == "Descriptions/title_7" ? "Hafen" : _term;
    }
  };
  const PuzzleInfo puzzle(Parsed(R"({"id":7,"title":"Harbour","description":"Boats"})"));
  EXPECT_EQ(puzzle.GetTitle(OneTitle()), "Hafen");
  EXPECT_EQ(puzzle.GetDescription(OneTitle()), "Boats");
}

TEST(Records, TheCaptionChoosesItsArticleAndEscapesTheName) {
  // An empty artist is replaced by the fallback name, which then also decides the article. The %1
  // must come through as it is, not be filled in as a placeholder of QString.
  const std::pair<QString, std::string> CASES[] = {
      {"Ursula", "An</font> Ursula"},
      {"Émile", "A</font> Émile"},
      {"", "An</font> Our House"},
      {"<b>%1", "A</font> &lt;b&gt;%1"},
  };
  for (const auto& [artist, middle] : CASES) {
    PuzzleInfo puzzle;
    puzzle.artist = artist;
    EXPECT_EQ(puzzle.GetArtistText("E98B41", "Our House").toStdString(),
              R"(<font color="#E98B41">)" + middle + R"( <font color="#E98B41">Puzzle</font>)");
  }
}

TEST(Records, Initials) {
  // Digits are kept up to the last six, so 1234567 becomes 234567. A run of capitals counts as one
  // word, and the emoji, two UTF-16 units long, must not be cut in half.
  const std::pair<QString, QString> CASES[] = {
      {"", ""},
      {"JohnSmith", "JS"},
      {"McDonald", "MD"},
      {"Anna  Maria", "AM"},
      {"user123", "u123"},
      {"Guest 4821", "G4821"},
      {"Player1234567", "P234567"},
      {"ABC", "A"},
      {"aBc", "ac"},
      {"🧩 fan", "🧩f"},
  };
  for (const auto& [name, initials] : CASES) EXPECT_EQ(GetAbbreviation(name), initials);
}

TEST(Registry, AKnownPuzzleIsUpdatedInPlaceAndStaysInItsList) {
  Registry registry;
  const PuzzleRef first = registry.RecordPuzzleInfo(
      PuzzleInfo(Parsed(R"({"id":1,"title":"Old","custom_creator_id":-1})")));
  registry.RecordPuzzleInfo(PuzzleInfo(Parsed(R"({"id":1,"title":"New","custom_creator_id":9})")));
  const PuzzleRef custom =
      registry.RecordPuzzleInfo(PuzzleInfo(Parsed(R"({"id":2,"custom_creator_id":9})")));

  // The second record was written into the object that first points to, so those who hold a
  // reference see the new title. Its new creator does not move it to the custom list.
  EXPECT_EQ(first->title, "New");
  EXPECT_EQ(registry.GetPuzzleInfo(1), first);
  EXPECT_THAT(registry.public_puzzle_info_list, ElementsAre(first));
  EXPECT_THAT(registry.custom_puzzle_info_list, ElementsAre(custom));
}

TEST(Registry, AWorkshopBringsOnlyTheInstancesThatAreNew) {
  Registry registry;
  registry.puzzle_instance_list = {
      std::make_shared<PuzzleInstanceInfo>(Parsed(R"({"id":5,"num_pieces_placed":8})"))};
  const WorkshopRef workshop = registry.ReadWorkshop(Parsed(R"({"id":3,"puzzles":"6,5",
      "image_urls":["a","b"],"room_assignments":{"2":"6"},
      "puzzle_instances":{"a":{"id":5,"num_pieces_placed":1},"b":{"id":6}}})"));

  EXPECT_THAT(workshop->puzzles, ElementsAre(6, 5));
  EXPECT_THAT(workshop->image_urls, ElementsAre("a", "b"));
  EXPECT_THAT(workshop->room_assignments, ElementsAre(Pair(2, 6)));
  EXPECT_THAT(registry.puzzle_instance_list, SizeIs(2));
  // The workshop reports 1 piece placed for instance 5, but the known instance keeps its 8; just
  // number 6 is added.
  EXPECT_EQ(registry.GetInstanceInfo(5)->num_pieces_placed, 8);
}

TEST(Shuffle, ReachesEveryOrderAndDrawsOneNumberFewerThanItHasItems) {
  ConsistantRandom rng(1);
  // Has the same seed and draws twice per round, as a shuffle of three items should. After 100
  // rounds both have drawn 200 numbers, and their next ones match only if the count was right.
  ConsistantRandom twin(1);
  std::set<std::vector<int>> orders;
  for (int round = 0; round < 100; ++round) {
    std::vector<int> list{1, 2, 3};
    Shuffle(list, rng);
    orders.insert(list);
    twin.Next();
    twin.Next();
  }
  // Three items have 3 * 2 * 1 = 6 orders. The fixed seed makes the outcome the same on each run.
  EXPECT_THAT(orders, SizeIs(6));
  EXPECT_EQ(rng.Next(), twin.Next());
}

}  // namespace

}  // namespace piecemeal

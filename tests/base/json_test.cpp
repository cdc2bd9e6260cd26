/*
 * Checks the JSON reader and writer against the dialect spoken on the link, which is looser than
 * the standard. The reader turns a text into a tree whose values convert to any of four types
 * without failing, or returns nothing when it refuses the text. The writer builds events field by
 * field, and the expected bytes include the trailing commas that the reader accepts.
 */
#include "base/json.h"

#include <climits>

#include <gtest/gtest.h>

#include "base/json_writer.h"

namespace piecemeal {
namespace {

TEST(JsonReader, EveryValueConvertsToEveryType) {
  // Int cuts the fraction off and stops at INT_MAX, so -2.75 gives -2 and 1e30 gives 2147483647. A
  // text counts as a number only as a whole: "7 apples" gives 0, not 7. Numbers are true even when
  // 0, while a text is false if it is empty or spells false, whatever its case and surrounding
  // blanks.
  const struct {
    std::string json;
    const char* text;
    int integer;
    double decimal;
    bool flag;
  } CASES[] = {
      {"12", "12", 12, 12, true},
      {"0", "0", 0, 0, true},
      {"-2.75", "-2.75", -2, -2.75, true},
      {"1e30", "1E+30", INT_MAX, 1e30, true},
      {R"("7.9")", "7.9", 7, 7.9, true},
      {R"("0")", "0", 0, 0, true},
      {R"("7 apples")", "7 apples", 0, 0, true},
      {R"("nan")", "nan", 0, 0, true},
      {R"("FaLsE")", "FaLsE", 0, 0, false},
      {R"(" false\t")", " false\t", 0, 0, false},
      {R"(" ")", " ", 0, 0, true},
      {R"("")", "", 0, 0, false},
      {"true", "true", 0, 0, true},
      {"false", "false", 0, 0, false},
      {"null", "null", 0, 0, false},
      {"[1]", "", 0, 0, false},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.json);
    const Json value = Json::Parse("{\"v\":" + c.json + "}").value()["v"];
    EXPECT_EQ(value.Text(), c.text);
    EXPECT_EQ(value.Int(), c.integer);
    EXPECT_DOUBLE_EQ(value.Double(), c.decimal);
    EXPECT_EQ(value.Bool(), c.flag);
  }
  // Looking up members of something absent does not fail: each step gives another absent value,
  // which converts to false, 0 or an empty text.
  const Json missing = Json::Parse("{}").value()["a"]["b"].At(3);
  EXPECT_FALSE(missing.Exists() || missing.Bool() || missing.Int() || !missing.Text().isEmpty());
}

TEST(JsonReader, TakesWhatTheLinkWritesAndRefusesTheRest) {
  // Nesting this deep has to be refused by an empty result; a reader that recursed once for each
  // level could exhaust the stack.
  const std::string deep = std::string(100'000, '[') + std::string(100'000, ']');
  // What counts is characters, not bytes: EF BB BF is one character in three bytes and passes,
  // while C3 80 80 is a two-byte character plus a stray byte and fails.
  const struct {
    std::string text;
    bool taken;
  } CASES[] = {
      {R"({"a":["x",],})", true},
      // The byte that follows each event separator, whatever its value.
      {R"(?{"a":["x"]})", true},
      {"\x80{\"a\":[\"x\"]}", true},
      {"\xEF\xBB\xBF{\"a\":[\"x\"]}", true},
      {"é{\"a\":[\"x\"]}", true},
      {R"({{"a":["x"]})", true},
      // More than one character before the brace.
      {"\x80\x80\x80\x80\x80{\"a\":[\"x\"]}", false},
      {"\xC3\x80\x80{\"a\":[\"x\"]}", false},
      {R"({{{"a":["x"]})", false},
      {R"(ab{"a":["x"]})", false},
      {"", false},
      {R"({"a":)", false},
      {deep, false},
  };
  for (const auto& [text, taken] : CASES) {
    SCOPED_TRACE(text.substr(0, 12));
    const std::optional<Json> root = Json::Parse(text);
    EXPECT_EQ(root.has_value(), taken);
    if (taken) EXPECT_EQ(root->operator[]("a").At(0).Utf8(), "x");
  }
}

TEST(JsonReader, ANumberBeyondADoubleReadsAsZeroWhereverItIs) {
  const std::string hugeExponent = "4e00" + std::string(300, '6') + "1";
  // Four hundred zeros and a 2 are still the exponent 2, so this is 25e2 = 2500. The length of an
  // exponent does not tell its size.
  const std::string longZeros = "25e" + std::string(400, '0') + "2";
  const struct {
    std::string number;
    double value;
  } CASES[] = {
      {"1e400", 0},
      {"-1.5e+9999", 0},
      {"123e-10000000", 0},
      {std::string(400, '9'), 0},
      {hugeExponent, 0},
      {"-" + hugeExponent, 0},
      {"0.4e-" + hugeExponent.substr(2), 0},
      // Leading zeros make no exponent large.
      {longZeros, 2500},
      {"1e308", 1e308},
  };
  for (const auto& [number, value] : CASES) {
    SCOPED_TRACE(number.substr(0, 20));
    // The number stands once bare and once as a text, and the member after both shows that reading
    // goes on at the right place.
    const std::optional<Json> root =
        Json::Parse(R"({"n":)" + number + R"(,"s":")" + number + R"(","after":"x"})");
    ASSERT_TRUE(root);
    for (const char* key : {"n", "s"}) {
      EXPECT_DOUBLE_EQ((*root)[key].Double(), value) << key;
      // The cap comes before the cast, because casting a double beyond the range of int is
      // undefined: 1e308 becomes INT_MAX.
      EXPECT_EQ((*root)[key].Int(), static_cast<int>(std::min<double>(value, INT_MAX))) << key;
    }
    EXPECT_EQ((*root)["after"].Utf8(), "x");
    EXPECT_EQ(root->Serialize().find("Infinity"), std::string::npos) << root->Serialize();
    EXPECT_TRUE(Json::Parse(root->Serialize())) << root->Serialize();
  }
  // What is no number stays refused, however long its exponent.
  const std::string tenNines(10, '9');
  // In turn: a second point, a second exponent, a leading zero, no digit after the point, no digit
  // before the exponent, and two signs.
  for (const std::string& broken : {"1.2.3e" + tenNines, "1e" + tenNines + "e5", "01e" + tenNines,
                                    "1.e" + tenNines, "-e" + tenNines, "1e+-" + tenNines}) {
    EXPECT_FALSE(Json::Parse("[" + broken + "]")) << broken;
  }
  EXPECT_EQ(Json::Parse("[1e+" + tenNines + "]")->At(0).Double(), 0);

  // A digit inside a text is no number, whatever follows it.
  const std::string inText =
      R"({"t":"1e)" + std::string(20, '9') + R"(\"","m":1e)" + std::string(20, '9') + "}";
  // The digits in "t" are followed by an escaped quote, which must not be taken for the end of the
  // text.
  const std::optional<Json> root = Json::Parse(inText);
  ASSERT_TRUE(root);
  EXPECT_EQ((*root)["t"].Utf8(), "1e" + std::string(20, '9') + "\"");
  EXPECT_EQ((*root)["m"].Double(), 0);
}

TEST(JsonWriter, WritesTheExactBytesOfTheLink) {
  JsonWriter event("chat");
  event.Int("z", -3).QuotedInt("id", 7).Flag("on", true).Text("t", QString("é\"\\\n\x1f/"));
  event.Raw("names", R"(["a","b",])");
  // The link's form writes a flag as 1 and a quoted number as a text, copies raw values unchanged
  // and leaves a comma before the closing brace. FinishStandard leaves that comma out.
  EXPECT_EQ(
      event.Finish(),
      R"({"command":"chat","z":-3,"id":"7","on":1,"t":"é\"\\\n\u001F/","names":["a","b",],})");
  EXPECT_EQ(JsonWriter().Float("x", 0.5F).FinishStandard(), R"({"x":0.5})");
}

TEST(JsonWriter, NumbersHaveSevenDigits) {
  // Rounding is to seven significant digits, so 12345678 becomes 1.234568E+07. Small numbers
  // change to the exponent form below 0.0001. Negative zero and NaN are both written as 0.
  const std::pair<float, const char*> CASES[] = {
      {0.1F, "0.1"},
      {-1.0F / 3, "-0.3333333"},
      {100, "100"},
      {0.00012F, "0.00012"},
      {0.0001F, "0.0001"},
      {0.000015F, "1.5E-05"},
      {12345678.F, "1.234568E+07"},
      {-0.0F, "0"},
      {NAN, "0"},
  };
  for (const auto& [number, text] : CASES) EXPECT_EQ(FormatSingle(number), text);
}

}  // namespace
}  // namespace piecemeal

#include "base/json.h"

#include <climits>

#include <gtest/gtest.h>

#include "base/json_writer.h"

namespace piecemeal {
namespace {

TEST(JsonReader, EveryValueConvertsToEveryType) {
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
  const Json missing = Json::Parse("{}").value()["a"]["b"].At(3);
  EXPECT_FALSE(missing.Exists() || missing.Bool() || missing.Int() || !missing.Text().isEmpty());
}

TEST(JsonReader, TakesWhatTheLinkWritesAndRefusesTheRest) {
  for (const char* text : {R"({"a":["x",],})", R"(?{"a":["x"]})", "\xEF\xBB\xBF{\"a\":[\"x\"]}"}) {
    EXPECT_EQ(Json::Parse(text).value_or(Json())["a"].At(0).Utf8(), "x") << text;
  }
  const std::string deep = std::string(100'000, '[') + std::string(100'000, ']');
  for (const std::string& text :
       {std::string(), std::string("ab{}"), std::string("{\"a\":"), deep}) {
    EXPECT_FALSE(Json::Parse(text)) << text.substr(0, 10);
  }
}

TEST(JsonWriter, WritesTheExactBytesOfTheLink) {
  JsonWriter event("chat");
  event.Int("z", -3).QuotedInt("id", 7).Flag("on", true).Text("t", QString("é\"\\\n\x1f/"));
  event.Raw("names", R"(["a","b",])");
  EXPECT_EQ(
      event.Finish(),
      R"({"command":"chat","z":-3,"id":"7","on":1,"t":"é\"\\\n\u001F/","names":["a","b",],})");
  EXPECT_EQ(JsonWriter().Float("x", 0.5F).FinishStandard(), R"({"x":0.5})");
}

TEST(JsonWriter, NumbersHaveSevenDigits) {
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

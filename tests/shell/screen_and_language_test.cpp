/*
 * Checks how the shell scales its canvas, leaves full screen, and picks, keeps and applies a
 * language. Most tests build a fresh BareShell, set up its fake device or its preferences, call
 * the shell directly, and read back the device, the preferences, the log or the formatted text.
 * Where a rule has several cases, a table holds inputs beside expected results, and a loop runs
 * each row.
 */
#include <QSet>

#include <gtest/gtest.h>

#include "support/app/bare_shell.h"
#include "support/log_capture.h"

namespace piecemeal {

namespace {

// The dpi matters as well as the size: 1920x1080 takes 2 entries at 420 dpi but 3 at 96. A dpi of
// 0 must give the same result as 96.
TEST(ScreenScale, FitsOneToThreeEntriesAcross) {
  const struct {
    QSize screen;
    float dpi;
    int entries;
    float scale;
  } CASES[] = {
      {{1080, 1920}, 420, 1, 2.0971F}, {{1920, 1080}, 420, 2, 1.9010F},
      {{1920, 1080}, 96, 3, 1.2757F},  {{1920, 1080}, 0, 3, 1.2757F},
      {{800, 600}, 96, 2, 0.7921F},    {{2560, 1440}, 110, 3, 1.7010F},
      {{360, 640}, 96, 1, 0.6990F},    {{1440, 2560}, 96, 1, 2.7961F},
  };
  for (const auto& [screen, dpi, entries, scale] : CASES) {
    const CanvasScale chosen = ChooseCanvasScale(screen, dpi);
    EXPECT_EQ(chosen.entriesAcross, entries) << screen.width();
    EXPECT_NEAR(chosen.scaleFactor, scale, 1e-4) << screen.width();
  }
}

TEST(FullScreen, LeavingItGivesTwoThirdsOfTheDisplayAndIsRemembered) {
  BareShell app;
  app.device.fullScreen = true;
  app.device.displaySize = {2560, 1440};
  app.shell.screen.SetFullScreen(false);
  EXPECT_FALSE(app.device.fullScreen);
  // Fractions are cut off, not rounded: 2560 * 2 / 3 is 1706.67 and gives 1706, while 1440 gives
  // exactly 960.
  EXPECT_EQ(app.device.screenSize, QSize(1706, 960));
  // A second reader of the same file proves that the value reached the disk. Its default of 1
  // differs from the expected 0, so a missing key fails too.
  EXPECT_EQ(DesktopPreferences(app.folder / "preferences.json").GetInt("FullScreen", 1), 0);
}

TEST(Languages, TheStoredOneWinsOverTheDevicesAndTheChoiceIsKept) {
  const struct {
    QString stored;
    const char* device;
    QString chosen;
    // The preference keeps another name than the list shows: Kiswahili is stored as Swahili. A
    // stored name that is unknown gives English and does not fall back to the device, as Klingon
    // on a German device shows.
    QString kept;
  } CASES[] = {
      {"", "pt_PT", "Português do Brasil", "Portugese (Brazil)"},
      {"", "zh_TW", "中文", "Chinese (Simplified)"},
      {"", "sw", "English", "English"},
      {"", "en_GB", "English", "English"},
      {"Swahili", "de", "Kiswahili", "Swahili"},
      {"Klingon", "de", "English", "English"},
  };
  for (const auto& [stored, device, chosen, kept] : CASES) {
    const LogCapture log;
    BareShell app;
    if (!stored.isEmpty()) app.preferences.SetString("language", stored);
    app.device.systemLocale = QLocale(device);
    app.shell.language.PopulateLanguageDropdown();
    EXPECT_EQ(Language::Names().at(app.shell.language.CurLanguage()), chosen);
    EXPECT_EQ(app.preferences.GetString("language"), kept) << device;
    EXPECT_TRUE(log.Contains("OnChange_Language() to " + kept.toStdString())) << device;
  }
}

TEST(Languages, AChangeAfterStartUpRebuildsTheLists) {
  BareShell app;
  int rebuilt = 0;
  QObject::connect(&app.shell.news, &News::populateUI, [&] { ++rebuilt; });
  app.shell.language.OnChange_Language(3);
  app.RunFor(11s);
  // Position 3 was chosen already, and -1 and 15 lie just outside the positions 0 to 14, so none
  // of them may rebuild anything.
  for (const int position : {3, -1, 15}) app.shell.language.OnChange_Language(position);
  EXPECT_EQ(rebuilt, 0);

  app.shell.language.OnChange_Language(11);
  EXPECT_EQ(rebuilt, 1);
  EXPECT_EQ(app.preferences.GetString("language"), "Portugese (Brazil)");
}

TEST(Languages, DatesAndTimesAreWrittenAsTheChosenLanguageWritesThem) {
  const struct {
    QString name;
    QString shortDate;
    QString announced;
  } CASES[] = {
      {"English", "3/7/21", "sunday, march 07 6:30 pm"},
      {"Deutsch", "07.03.21", "Sonntag, 7. März 18:30"},
      {"日本語", "2021/03/07", "3月7日（日） 18:30"},
  };
  const QDate day(2021, 3, 7);
  for (const auto& [name, shortDate, announced] : CASES) {
    BareShell app;
    Language& language = app.shell.language;
    language.OnChange_Language(static_cast<int>(Language::Names().indexOf(name)));
    EXPECT_EQ(language.ShortDate(day), shortDate);
    // Lowering follows the language: English loses its capitals, while German keeps those of
    // Sonntag and März.
    EXPECT_EQ(language.ToLower(language.LongDay(day) + ' ' + language.TimeOfDay({18, 30})),
              announced);
  }
}

TEST(Languages, EveryOneOnOfferHasItsOwnTexts) {
  BareShell app;
  // A set drops duplicates, so two languages that share a text, for instance through a common
  // fallback, would leave fewer than 15.
  QSet<QString> texts;
  for (int position = 0; position < Language::Names().size(); ++position) {
    app.shell.language.OnChange_Language(position);
    texts << app.shell.Translate("About Page/story_table");
  }
  EXPECT_EQ(texts.size(), 15);
}

// Substitution goes over the text once: the value of who looks like the date placeholder but is
// not filled in again, and the unknown x stays as it stands.
TEST(Languages, ANameThatLooksLikeAPlaceholderStaysAName) {
  EXPECT_EQ(
      Substitute("{[who]} on {[date]}, {[who]} {[x]}", {{"who", "{[date]}"}, {"date", "1/2"}}),
      "{[date]} on 1/2, {[date]} {[x]}");
}

}  // namespace

}  // namespace piecemeal

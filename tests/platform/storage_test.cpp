/*
 * Writes preferences and data files in temporary folders and reads them back, then compares the
 * paths that profiles yield and the texts that terms translate to. Preferences are read back
 * through a second object on the same path, so a value counts only once it has reached the disk.
 */
#include <gtest/gtest.h>

#include "base/atomic_file.h"
#include "platform/desktop/desktop_files.h"
#include "platform/desktop/desktop_localization.h"
#include "platform/desktop/desktop_preferences.h"
#include "platform/desktop/profile.h"
#include "support/log_capture.h"
#include "support/temp_folder.h"

namespace piecemeal {
namespace {

namespace fs = std::filesystem;

TEST(Preferences, OutliveTheAppInAFileOfTheOwnerAlone) {
  const TempFolder folder;
  const fs::path path = folder / "preferences.json";
  {
    DesktopPreferences preferences(path);
    preferences.SetString("accountID", "secret");
    preferences.Save();
    // Read while the first object still lives, so Save itself must have written the file. The two
    // values set below have no Save after them and must be written by the end of the block.
    EXPECT_EQ(DesktopPreferences(path).GetString("accountID"), "secret");
    preferences.SetInt("Sound", 0);
    // This is more than 2147483647, the most that a signed 32-bit number holds, so it comes back
    // whole only if 64 bits are kept.
    preferences.SetInt("prev_rating_request_time", 4102444800);
  }
  EXPECT_EQ(DesktopPreferences(path).GetInt("Sound", 1), 0);
  EXPECT_EQ(DesktopPreferences(path).GetInt("prev_rating_request_time"), 4102444800);
  EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST(Preferences, EveryDamagedFileIsKept) {
  const TempFolder folder;
  const LogCapture log;
  const fs::path path = folder / "preferences.json";
  // The first text breaks off inside a string; the second is sound JSON, but an array where an
  // object is needed.
  for (const char* damaged : {"{\"clientID\":\"12", "[]"}) {
    ASSERT_FALSE(WriteFileAtomically(path, damaged));
    // The temporary object meets the damaged file, sets it aside and leaves a good one when it
    // ends. The next round damages the same path again, and its copy gets the number 2 instead of
    // replacing the first.
    DesktopPreferences(path).SetInt("Sound", 1);
  }
  EXPECT_TRUE(log.Contains(path.string() + " is damaged"));
  EXPECT_EQ(ReadWholeFile(path.string() + ".damaged-1"), "{\"clientID\":\"12");
  EXPECT_EQ(ReadWholeFile(path.string() + ".damaged-2"), "[]");
  EXPECT_TRUE(DesktopPreferences(path).HasKey("Sound"));
}

TEST(Files, NoPathLeavesTheDataFolder) {
  const TempFolder folder;
  ASSERT_FALSE(WriteFileAtomically(folder / "outside", "kept"));
  DesktopFiles files(folder / "data");
  // One step up, a climb through a folder inside, an absolute path, and no path at all.
  for (const QString& path : {QString("../outside"), QString("a/../../outside"),
                              QString::fromStdString(folder / "outside"), QString()}) {
    EXPECT_FALSE(files.Resolve(path) || files.Read(path));
    EXPECT_EQ(files.Write(path, "lost"), std::errc::permission_denied);
    // Remove gives no result to check here; that the outside file still reads "kept" after the
    // loop shows that it did nothing.
    files.Remove(path);
  }
  EXPECT_EQ(ReadWholeFile(folder / "outside"), "kept");
  // Nothing here creates the "thumbs" folder, so Write has to. A false result is success, since it
  // returns an error code.
  EXPECT_FALSE(files.Write("thumbs/1.jpg", "bytes"));
  EXPECT_EQ(files.Read("thumbs/1.jpg"), "bytes");
}

TEST(Profile, EachBaseUrlHasItsOwn) {
  const auto file = [](const char* _url) { return Profile("/data", _url).preferencesFile; };
  // Neither capitals in the host nor a missing final slash make another profile, but a change of
  // scheme, port, path or host does.
  EXPECT_EQ(file("https://example.org"), file("https://Example.org/"));
  for (const char* other : {"http://example.org/", "https://example.org:444/",
                            "https://example.org/other/", "https://example.com/"}) {
    EXPECT_NE(file(other), file("https://example.org/"));
  }
}

TEST(Localization, AnUnknownTermShowsAsItself) {
  const DesktopLocalization localization;
  EXPECT_EQ(localization.Translate("General/yes"), "Yes");
  EXPECT_EQ(localization.Translate("No such term"), "No such term");
}

// A mark that follows a name brings its own gap, which full-width brackets do without; the
// translation files must not lose it.
TEST(Localization, AMarkKeepsItsLeadingSpace) {
  DesktopLocalization localization;
  EXPECT_EQ(localization.Translate("Friends Page/postfix_host"), " (host)");
  localization.SetLanguage("Japanese");
  EXPECT_EQ(localization.Translate("Friends Page/postfix_host"), "（ホスト）");
}

}  // namespace
}  // namespace piecemeal

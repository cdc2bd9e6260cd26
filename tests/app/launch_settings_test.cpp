/*
 * Checks how the launch settings are read from a file and a server flag, each test in its own
 * temporary folder.
 */
#include "app/launch_settings.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include "base/atomic_file.h"
#include "base/settings_file.h"
#include "support/temp_folder.h"

namespace piecemeal {

namespace {

struct LaunchSettings : testing::Test {
  AppSettings Load(std::string_view _text, const std::string& _serverFlag = {}) {
    // A false result means that the file was written.
    EXPECT_FALSE(WriteFileAtomically(file, _text));
    return LoadAppSettings(file, _serverFlag);
  }

  TempFolder folder;
  std::filesystem::path file = folder / "settings.toml";
};

TEST_F(LaunchSettings, TheFirstRunWritesAFileWhoseExamplesAreValid) {
  const AppSettings defaults = LoadAppSettings(file, {});
  QString text = QString::fromStdString(ReadWholeFile(file).value());
  // Uncomments the examples, so that a line such as "# name = 1" becomes "name = 1" and is parsed.
  text.replace(QRegularExpression(R"(# (\w+ = ))"), "\\1");

  const AppSettings examples = Load(text.toStdString());
  EXPECT_EQ(examples.baseUrl, defaults.baseUrl);
  EXPECT_EQ(defaults.reviewUrl, "");
  EXPECT_EQ(examples.reviewUrl, "https://example.org/review");
  EXPECT_EQ(examples.voice.server, "example.org:8472");
}

TEST_F(LaunchSettings, TheFlagWinsAndTheAddressGetsItsSlash) {
  EXPECT_EQ(Load("server = 'https://a.org/x'").baseUrl, "https://a.org/x/");
  EXPECT_EQ(Load("server = 'https://a.org/x'", "http://b.org:81").baseUrl, "http://b.org:81/");
}

TEST_F(LaunchSettings, AWrongValueIsRefused) {
  // No scheme, a wrong scheme, a number, a query string, and a wrong scheme for a link.
  for (const char* text : {"server = 'a.org'", "server = 'file:///etc/'", "server = 5",
                           "server = 'http://a.org/?x'", "links.review = 'file:///bin/sh'"}) {
    EXPECT_THROW(Load(text), SettingsError) << text;
  }
  // The file is empty here, so it is the flag alone that is refused.
  EXPECT_THROW(Load("", "ftp://a.org"), SettingsError);
}

}  // namespace

}  // namespace piecemeal

/*
 * Checks that a settings file is created from a default text, read by dotted keys, and left
 * untouched when it cannot be parsed.
 */
#include "base/settings_file.h"

#include <gmock/gmock.h>

#include "base/atomic_file.h"
#include "support/temp_folder.h"

namespace piecemeal {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

TEST(SettingsFile, IsCreatedOnceAndThenOnlyRead) {
  const TempFolder folder;
  const auto path = folder / "new/settings.toml";
  const SettingsFile first(path, "[mail]\nport = 25\n");
  // The file exists by now, so this default text is ignored and the port stays 25.
  const SettingsFile second(path, "[mail]\nport = 1\n");
  int port = 0;
  std::string host = "unchanged";
  second.Read("mail.port", port);
  // A missing key leaves the variable as it was.
  second.Read("mail.host", host);
  EXPECT_EQ(port, 25);
  EXPECT_EQ(host, "unchanged");
  EXPECT_THAT([&] { second.Read("mail.port", host); },
              ThrowsMessage<SettingsError>(HasSubstr("mail.port must be a text")));
}

TEST(SettingsFile, DamageIsReportedByNameAndLeftAlone) {
  const TempFolder folder;
  const auto path = folder / "settings.toml";
  ASSERT_FALSE(WriteFileAtomically(path, "a = 1\nb = = 2"));
  EXPECT_THAT([&] { return SettingsFile(path, ""); },
              ThrowsMessage<SettingsError>(HasSubstr(path.string() + " is damaged at line 2")));
  EXPECT_EQ(ReadWholeFile(path), "a = 1\nb = = 2");
}

}  // namespace
}  // namespace piecemeal

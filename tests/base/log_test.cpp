/*
 * Logs texts that carry credentials and checks that the values are masked while the names and the
 * rest remain.
 */
#include "base/log.h"

#include <gtest/gtest.h>

#include "support/log_capture.h"

namespace piecemeal {
namespace {

TEST(Log, NoCredentialReachesALine) {
  // An empty value stays empty, escaped quotes do not end a value, and one cut off before its
  // closing quote is masked to the end. A line feed becomes a space.
  const std::pair<const char*, const char*> CASES[] = {
      {"a.php?unique_id=12&account_id=ab&id=3", "a.php?unique_id=***&account_id=***&id=3"},
      {"a.php?account_id=&new_password=p%20w", "a.php?account_id=&new_password=***"},
      {R"({"account_id" : "a\"b\\","user_id":4})", R"({"account_id" : "***","user_id":4})"},
      {R"({"basic_clientID":123,"a":1})", R"({"basic_clientID":***,"a":1})"},
      {R"("{\"voice_key\":\"k\\\"y\",\"a\":1}")", R"("{\"voice_key\":\"***\",\"a\":1}")"},
      {R"({"account_id":"cut sho)", R"({"account_id":"***)"},
      {"two\nlines: x=1", "two lines: x=1"},
  };
  for (const auto& [text, line] : CASES) {
    const LogCapture log;
    Log::Info("{}", text);
    EXPECT_EQ(log.Text(), std::string(line) + "\n");
  }
}

}  // namespace
}  // namespace piecemeal

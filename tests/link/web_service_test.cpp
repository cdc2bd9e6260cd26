/*
 * Tests how requests to the web service are built and logged: the identifiers they carry, the
 * escaping of values, the headings in the log, and the removal of secrets. Requests are recorded
 * even while the fake HTTP layer is offline, so most checks simply read back the URL or the form
 * fields. Where a reply matters, the test goes online, prepares an answer and runs one frame.
 */
#include <QRegularExpression>

#include <gmock/gmock.h>

#include "support/app/bare_shell.h"
#include "support/log_capture.h"

namespace piecemeal {

namespace {

struct WebRequests : testing::Test, BareShell {
  WebRequests() { http.offline = true; }
};

TEST_F(WebRequests, ADeviceWithoutAnIdentifierMakesOneAndSavesItAtOnce) {
  // The stored identifier has 29 digits, one too few, so it is replaced by a new one of 30.
  preferences.SetString("clientID", QString(29, '1'));
  const QString id = shell.identity.GetClientID();
  EXPECT_TRUE(id.contains(QRegularExpression("^[0-9]{30}$")));
  EXPECT_EQ(shell.identity.GetIdentifiers(), "unique_id=" + id + "&account_id=");
  // Opens the file through a second object, so the identifier must already be on disk and not just
  // in memory.
  EXPECT_EQ(DesktopPreferences(folder / "preferences.json").GetString("clientID"), id);
}

TEST_F(WebRequests, CarryTheIdentifiersFirstAndEscapeEveryValue) {
  device.uniqueIdentifier = "device";
  shell.identity.SetAccountID("key");
  // The expected URL writes a space as %20, a plus as %2B and é as its two UTF-8 bytes, while true
  // becomes 1.
  shell.web.Report(shell.web.Get("ask", {{"name", "a&b=c +é"}, {"n", -3}, {"flag", true}}));
  shell.web.Report(shell.web.PostForm("tell", {{"message", "hi"}}));
  shell.web.Report(shell.web.GetAnonymously("ranks.json"));

  EXPECT_EQ(http.Requests("ask").at(0).url,
            "http://127.0.0.1:1/script/ask.php?unique_id=device&account_id=key"
            "&name=a%26b%3Dc%20%2B%C3%A9&n=-3&flag=1");
  const HttpRequest form = http.Requests("tell").at(0);
  QStringList names;
  for (const HttpField& field : form.fields) names << field.name;
  // A form sends the identifiers as its first fields, in the same order as a URL does. The
  // anonymous request below carries none.
  EXPECT_EQ(names.join(' '), "unique_id account_id message");
  EXPECT_EQ(http.Requests("ranks.json").at(0).url, "http://127.0.0.1:1/ranks.json");
}

TEST_F(WebRequests, EachReplyIsLoggedUnderTheHeadingOfItsFlow) {
  const LogCapture log;
  http.offline = false;
  // The flag says whether a reply is logged under the longer heading.
  const std::pair<const char*, bool> CASES[] = {
      {"get_open_puzzles", false}, {"ranks.json", false}, {"join_by_code", true}};
  for (const auto& [endpoint, longer] : CASES) {
    http.Answer(endpoint, fmt::format(R"({{"from":"{}"}})", endpoint));
  }
  shell.web.Report(shell.web.Get("get_open_puzzles"));
  shell.web.Report(shell.web.GetAnonymously("ranks.json"));
  shell.web.Report(shell.web.Get("join_by_code"));
  RunFor(FRAME);

  for (const auto& [endpoint, longer] : CASES) {
    const std::string body = fmt::format(R"(JSON: {{"from":"{}"}})", endpoint);
    EXPECT_TRUE(log.Contains(body)) << endpoint;
    // Comparing with the flag also checks that the longer heading is absent where it does not
    // belong.
    EXPECT_EQ(log.Contains("Read result from server. " + body), longer) << endpoint;
  }
}

TEST_F(WebRequests, NoCredentialReachesEitherLog) {
  const LogCapture log;
  // The device, the password and the account key all contain the word "secret", so one search
  // covers all three.
  device.uniqueIdentifier = "secret-device";
  shell.web.Report(shell.web.Get("log_in", {{"password", "secret-word"}}));
  http.offline = false;
  http.Answer("log_in", R"({"success":"true","account_id":"secret-key"})");
  shell.web.Report(shell.web.Get("log_in"));
  shell.web.LogToServer(R"(No response to {"clientID":"secret-device"})");
  RunFor(FRAME);

  // Shows that the reply was logged at all; without this, finding no secret would prove nothing.
  EXPECT_TRUE(log.Contains(R"(JSON: {"success":"true")"));
  EXPECT_FALSE(log.Contains("secret"));
  EXPECT_FALSE(http.LastValue("client_log", "message").contains("secret"));
}

}  // namespace

}  // namespace piecemeal

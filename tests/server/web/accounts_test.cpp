/*
 * Drives the account commands of a live test server as several devices and checks the outcomes,
 * the mailed text and the links to the game port. A log-in gives a device an account ID of its
 * own, but the game port accepts its client ID for that user only after the next Connect, so the
 * tests log in, connect and then open a link, in that order. Names, addresses, passwords and
 * friends are covered, along with what ends a log-in and what must survive a restart. Several
 * tests put an old account ID back into a device to show that it opens nothing any more.
 */
#include "base/atomic_file.h"
#include "support/log_capture.h"
#include "support/relay/raw_link.h"
#include "web_fixture.h"

namespace piecemeal {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::MatchesRegex;

class Accounts : public WebFixture {
 protected:
  // Probes with a new link that closes again on return, so the answer holds for this moment only
  // and a link opened earlier by the test is not touched.
  bool CanLink(const WebUser& _device, int _userID) const {
    return RawLink(server.GamePort()).Connect(_userID, _device.clientID);
  }

  // Reads from the link, so it can be asked once per link. The very next message has to be the
  // disconnect, with nothing after it; any other message still waiting makes this false.
  static bool IsEnded(RawLink& _link) {
    return _link.Next() == R"({"command":"disconnect"})" && !_link.Next();
  }

  // Eve asks, as no log-in to the account is needed for a reset. The address is asked for in
  // capitals and the mail still goes to the spelling that was registered. The result is read from
  // the last mail, so nothing else may be mailed in between.
  std::string MailTemporaryPassword() {
    EXPECT_EQ(eve.Get("reset_password", {{"email", "ANN@example.org"}}).Outcome(), "success");
    EXPECT_EQ(server.LastMailed("To"), "<ann@example.org>");
    return server.LastMailed("Temporary password");
  }

  WebUser laptop = Device("laptop-of-ann");
};

TEST_F(Accounts, ANewDeviceGetsAGuestThatItKeeps) {
  const WebAnswer first = laptop.Connect();
  EXPECT_THAT(first["username"].Utf8(), MatchesRegex("Guest [0-9]+"));
  for (const char* flag : {"admin", "workshop_host", "custom_username", "terms_accepted",
                           "tutorial_completed", "created_password"}) {
    EXPECT_EQ(first[flag].Serialize(), "false") << flag;
  }
  EXPECT_EQ(first["required_client_version"].Int(), 18);
  EXPECT_EQ(first["server_time"].Int64(), Now());
  EXPECT_EQ(first["servers"].At(0)["address"].Utf8(), "127.0.0.1");
  EXPECT_EQ(first["servers"].At(0)["port"].Int(), server.GamePort());

  // An unknown account ID falls back on the client ID, which leads to the same guest. With an
  // empty client ID there is nothing to find a guest by, hence the 400.
  laptop.accountID = "no-such-account";
  EXPECT_EQ(laptop.Connect()["userID"].Int(), first["userID"].Int());
  EXPECT_EQ(Device("").Connect().status, 400);
}

TEST_F(Accounts, ChoicesOutliveARestart) {
  ann.Get("set_show_stats", {{"show_stats", 0}});
  ann.StartPuzzle(puzzle, 4, 3, {{"rotate_pieces", 1}, {"allow_auto_sort", 0}});
  // The restart drops what the server held in memory, so the reply below has to come from what it
  // stored.
  server.Stop();
  server.Start();
  const WebAnswer reply = ann.Connect();
  for (const char* flag : {"custom_username", "terms_accepted", "tutorial_completed",
                           "pref_rotate_pieces", "pref_show_box"}) {
    EXPECT_TRUE(reply[flag].Bool()) << flag;
  }
  EXPECT_FALSE(reply["show_stats"].Bool());
  EXPECT_FALSE(reply["pref_allow_auto_sort"].Bool());
}

TEST_F(Accounts, NamesAreCheckedAndUniqueInAnyCase) {
  bob.Introduce("Émile");
  // Ten faces take 40 bytes in UTF-8 and 20 units in UTF-16, and they just fit: the row that adds
  // a single letter is refused.
  const std::string tenFaces = "😀😀😀😀😀😀😀😀😀😀";
  // The rows run in order against one account. "éMILE" collides with Bob's name only if case is
  // folded beyond ASCII, while "ANN" is Ann's own name and so is free to her. The explicit length
  // 3 keeps the NUL inside the string, and "\xC3(" is broken UTF-8, a lead byte without its
  // continuation.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"éMILE", "username_taken"},
      {"ANN", "success"},
      {"", "invalid_username"},
      {" \u00A0\u200B", "invalid_username"},
      {"two\nlines", "invalid_username"},
      {std::string("a\0b", 3), "invalid_username"},
      {"\xC3(", "invalid_username"},
      {tenFaces + "x", "invalid_username"},
      {tenFaces, "success"},
      {R"(a"+\ &';--)", "success"},
  };
  // Holds the last accepted name, since a refusal must leave the old one in place: after "ANN"
  // succeeds, the six refusals that follow still have to read "ANN".
  std::string name = "Ann";
  for (const auto& [wanted, outcome] : cases) {
    EXPECT_EQ(ann.Get("change_username", {{"username", wanted}}).Outcome(), outcome) << wanted;
    if (outcome == "success") name = wanted;
    EXPECT_EQ(ann.Connect()["username"].Utf8(), name);
  }
}

TEST_F(Accounts, APasswordDetachesTheAccountFromTheBareClientID) {
  // Opened before the password exists, while the bare client ID still stands for Ann.
  RawLink link(server.GamePort());
  ASSERT_TRUE(link.Connect(ann.id, ann.clientID));
  ASSERT_EQ(Register(ann, "ann@example.org"), "success");
  EXPECT_THAT(ann.accountID, MatchesRegex("[0-9a-f]{32,}"));
  EXPECT_THAT(link.JoinGame(instance), HasSubstr("members")) << "the app stays linked";
  EXPECT_EQ(Register(ann, "other@example.org"), "password_already_created");

  const WebAnswer reply = ann.Connect();
  EXPECT_EQ(reply["username"].Utf8(), "Ann");
  EXPECT_EQ(reply["email"].Utf8(), "ann@example.org");
  // This connect sends the client ID without an account ID and is given another user. It also
  // signs the device in for that user, which is what ends the link checked next, so the JoinGame
  // check has to come earlier.
  EXPECT_NE(Device(ann.clientID).Connect()["userID"].Int(), ann.id);
  EXPECT_TRUE(IsEnded(link)) << "the device is somebody else now";
}

TEST_F(Accounts, RegisteringChecksThePasswordAndTheAddress) {
  Register(bob, "bob@example.org");
  // Passwords of 7 and 21 characters are refused and one of 20 is accepted. The accepted row has
  // to stay last, because once a password exists a further attempt answers
  // password_already_created.
  const std::vector<std::array<std::string, 3>> cases = {
      {"1234567", "ann@example.org", "invalid_password"},
      {std::string(21, 'x'), "ann@example.org", "invalid_password"},
      {PASSWORD, "BOB@example.org", "email_taken"},
      {PASSWORD, "ann", "invalid_email"},
      {PASSWORD, "ann@example.org\r\nBcc:x", "invalid_email"},
      {std::string(20, 'x'), "ann@example.org", "success"},
  };
  for (const auto& [password, email, outcome] : cases) {
    EXPECT_EQ(ann.Get("create_password", {{"password", password}, {"email", email}}).Outcome(),
              outcome);
  }
  EXPECT_EQ(ann.Get("change_email", {{"email", "bob@example.org"}}).Outcome(), "email_taken");
  // For an account with a password, an empty address only asks for the removal. Bob's address
  // becomes free for Ann when the mailed link has been followed.
  EXPECT_EQ(bob.Get("change_email", {{"email", ""}}).Outcome(), "success");
  EXPECT_EQ(Follow(bob, LinkIn(server.Outbox().back())), 200) << "which confirms a removal";
  EXPECT_EQ(ann.Get("change_email", {{"email", "bob@example.org"}}).Outcome(), "success");
}

TEST_F(Accounts, LoggingInTakesANameOrAnAddress) {
  Register(ann, "ann@example.org");
  EXPECT_EQ(LogIn(laptop, "Nobody", PASSWORD), "username_not_found");
  EXPECT_EQ(LogIn(laptop, "Ann", "wrong horse"), "incorrect_password");
  EXPECT_EQ(LogIn(laptop, "Bob", ""), "incorrect_password") << "a guest has no password";
  EXPECT_EQ(LogIn(laptop, "aNN", PASSWORD), "success");
  EXPECT_EQ(LogIn(laptop, "Ann@Example.org", PASSWORD), "success");
  // Each log-in has its own account ID, which lets one device be logged out while the other stays
  // in.
  EXPECT_NE(laptop.accountID, ann.accountID);

  EXPECT_FALSE(CanLink(laptop, ann.id)) << "not before it has connected";
  // The Connect inside this check is what signs the laptop in for Ann; without it the next CanLink
  // would fail.
  EXPECT_THAT(Column(laptop.Connect()["instances"], "join_code"), ElementsAre(code));
  EXPECT_TRUE(CanLink(laptop, ann.id));
  EXPECT_FALSE(CanLink(laptop, bob.id));
}

TEST_F(Accounts, LoggingOutEndsThatLogInAndItsLink) {
  Register(ann, "ann@example.org");
  LogIn(laptop, "Ann", PASSWORD);
  laptop.Connect();
  RawLink link(server.GamePort());
  ASSERT_TRUE(link.Connect(ann.id, laptop.clientID));
  // Copied before the log-out and put back further down, to show that the ended account ID no
  // longer leads to Ann.
  const std::string ended = laptop.accountID;

  ASSERT_EQ(laptop.Get("log_out").Outcome(), "success");
  EXPECT_TRUE(IsEnded(link));
  EXPECT_FALSE(CanLink(laptop, ann.id));
  EXPECT_THAT(laptop.Connect()["username"].Utf8(), MatchesRegex("Guest [0-9]+"));
  laptop.accountID = ended;
  EXPECT_NE(laptop.Connect()["username"].Utf8(), "Ann");
  EXPECT_EQ(ann.Connect()["username"].Utf8(), "Ann");
}

TEST_F(Accounts, TheFiguresAreReadWithoutSigningInTheDeviceOrMakingAGuest) {
  const WebAnswer connected = ann.Connect();
  const WebAnswer figures = ann.Get("get_figures");
  ASSERT_EQ(figures.Outcome(), "success");
  EXPECT_EQ(figures["num_puzzles_played"].Int(), 1);
  for (const char* key :
       {"userID", "num_puzzles_played", "num_puzzles_completed", "num_puzzles_completed_monthly",
        "num_pieces_connected", "num_pieces_connected_monthly"}) {
    EXPECT_EQ(figures[key].Serialize(), connected[key].Serialize()) << key;
  }

  // The laptop's log-in has ended elsewhere, and the laptop has no guest of its own.
  Register(ann, "ann@example.org");
  LogIn(laptop, "Ann", PASSWORD);
  laptop.Connect();
  laptop.accountID = "ended-elsewhere";
  // User IDs go up by one. If the other device gets guest 7, the laptop's next guest must be 8;
  // had get_figures quietly made a guest as well, the laptop's connect would report 9.
  const int nextGuest = Device("another-device").Connect()["userID"].Int() + 1;
  EXPECT_EQ(laptop.Get("get_figures").Outcome(), "try_again");
  // A failed read changes nothing: the client ID is still signed in for Ann from the earlier
  // connect.
  EXPECT_TRUE(CanLink(laptop, ann.id));
  EXPECT_EQ(laptop.Connect()["userID"].Int(), nextGuest);
  EXPECT_FALSE(CanLink(laptop, ann.id)) << "as a connect signs the device in for its new guest";
}

TEST_F(Accounts, ANewPasswordLogsTheOtherDevicesOut) {
  Register(ann, "ann@example.org");
  LogIn(laptop, "Ann", PASSWORD);
  laptop.Connect();
  RawLink link(server.GamePort());
  ASSERT_TRUE(link.Connect(ann.id, laptop.clientID));
  const auto change = [&](const char* _current) {
    return ann
        .Get("change_password", {{"cur_password", _current}, {"new_password", "battery staple"}})
        .Outcome();
  };

  EXPECT_EQ(change("wrong horse"), "incorrect_password");
  EXPECT_EQ(change(PASSWORD), "success");
  EXPECT_TRUE(IsEnded(link));
  // The device that changed the password keeps its log-in and its access to the game port; the
  // laptop loses both.
  EXPECT_TRUE(CanLink(ann, ann.id));
  EXPECT_NE(laptop.Connect()["username"].Utf8(), "Ann");
  EXPECT_EQ(ann.Connect()["username"].Utf8(), "Ann");
  EXPECT_EQ(LogIn(laptop, "Ann", PASSWORD), "incorrect_password");
  EXPECT_EQ(LogIn(laptop, "Ann", "battery staple"), "success");
}

TEST_F(Accounts, AMailedPasswordTakesOverOnlyOnceItIsUsed) {
  Register(ann, "ann@example.org");
  EXPECT_EQ(eve.Get("reset_password", {{"email", "who@example.org"}}).Outcome(),
            "account_email_mismatch");
  const std::string temporary = MailTemporaryPassword();
  // Until the temporary password is used, the old one and Ann's running log-in go on working, so a
  // reset asked for by somebody else does not disturb her.
  EXPECT_EQ(LogIn(laptop, "Ann", PASSWORD), "success");
  EXPECT_EQ(ann.Connect()["username"].Utf8(), "Ann");

  // One second short of the hour. The next test advances the full 3600 seconds and is refused, so
  // the limit itself is already too late.
  clock.Advance(3599);
  EXPECT_EQ(LogIn(laptop, "Ann", temporary), "success");
  EXPECT_EQ(laptop.Connect()["username"].Utf8(), "Ann");
  EXPECT_NE(ann.Connect()["username"].Utf8(), "Ann");
  // The hour limits only the first use. After that the temporary password is the account's
  // password, and it still works a day later.
  clock.Advance(86400);
  EXPECT_EQ(LogIn(ann, "Ann", PASSWORD), "incorrect_password");
  EXPECT_EQ(LogIn(ann, "Ann", temporary), "success");
}

TEST_F(Accounts, AMailedPasswordEndsWithTheHour) {
  Register(ann, "ann@example.org");
  const std::string late = MailTemporaryPassword();
  clock.Advance(3600);
  EXPECT_EQ(LogIn(laptop, "Ann", late), "incorrect_password");
}

TEST_F(Accounts, NoSecretReachesTheLogOrTheDatabase) {
  const LogCapture log;
  Register(ann, "ann@example.org");
  LogIn(laptop, "Ann", PASSWORD);
  const std::string temporary = MailTemporaryPassword();
  // The line break must arrive in the log as a space, so that a message from the app cannot start
  // a log line of its own. The two IDs in the message must not arrive at all.
  ann.PostForm("client_log", {{"message", "lost\nthe link " + ann.clientID + " " + ann.accountID}});
  ann.Get("puzzle_complete", {{"comment", "Lovely"}, {"time", "12.5"}, {"id", ann.clientID}});
  EXPECT_TRUE(log.Contains("lost the link"));

  std::string kept = log.Text();
  // SQLite writes recent changes to the -wal file first, so a search of the main file alone could
  // miss a secret.
  for (const char* file : {"piecemeal.db", "piecemeal.db-wal"}) {
    kept += ReadWholeFile(server.DataFolder() / file).value();
  }
  const auto isKept = [&](const std::string& _text) {
    return kept.find(_text) != std::string::npos;
  };
  // These two must be found. They prove that the hash and the comment did reach the searched text,
  // without which the search for secrets would pass on empty input.
  EXPECT_TRUE(isKept("$argon2id$v=19$m=19456,t=2"));
  EXPECT_TRUE(isKept("Lovely"));
  for (const std::string& secret :
       {std::string(PASSWORD), temporary, ann.accountID, laptop.accountID, ann.clientID}) {
    EXPECT_FALSE(isKept(secret)) << secret;
  }
}

TEST_F(Accounts, FriendListsAreOneSided) {
  EXPECT_EQ(ann.Get("add_friend", {{"friend_user_id", eve.id}}).Outcome(), "success");
  // Adding Eve again must not list her twice, as the comparison with IdsOf({eve}) shows.
  ann.Get("add_friend", {{"friend_user_id", eve.id}});
  // The app would take any text for a yes.
  for (const int nobody : {ann.id, 999}) {
    EXPECT_EQ(ann.Get("add_friend", {{"friend_user_id", nobody}}).body, "");
  }
  const WebAnswer reply = ann.Connect();
  EXPECT_EQ(reply["friends"].Utf8(), IdsOf({eve}));
  EXPECT_THAT(Column(reply["username_map"], "username"), ElementsAre("Ann", "Eve"));

  // Eve never added Ann, so she has nobody to remove although Ann lists her.
  EXPECT_EQ(eve.Get("remove_friend", {{"target_user_id", ann.id}}).Outcome(), "user_not_a_friend");
  EXPECT_EQ(ann.Get("remove_friend", {{"target_user_id", eve.id}}).Outcome(), "success");
  EXPECT_EQ(ann.Connect()["friends"].Utf8(), "");
}

}  // namespace
}  // namespace piecemeal

/*
 * Shows the settings and carries each edit to the owner of the value: the username to
 * AccountOperations, the e-mail address to the web service, the preferences to shell.options or
 * shell.screen. The two input members are drafts, refilled from the account whenever the page is
 * shown. Questions go out through the requestor and their answers return to RequestorResponse. The
 * friend rows follow calls from outside and do not change by a click alone.
 */
#include "accounts/settings/settings_page.h"

#include <algorithm>
#include <array>

#include "accounts/account_operations.h"
#include "base/log.h"
#include "link/web_service.h"
#include "platform/device.h"
#include "platform/platform.h"
#include "play/scene/table_sounds.h"
#include "records/registry.h"
#include "shell/email_rule.h"
#include "shell/language.h"
#include "shell/navigator.h"
#include "shell/news.h"
#include "shell/reply_judge.h"
#include "shell/screen_layout.h"
#include "shell/state/account.h"
#include "shell/state/friend_list.h"
#include "shell/state/options.h"
#include "shell/username_rules.h"

namespace piecemeal {

namespace {

struct Mat {
  QColor color;
  // A term rather than a text, so that Mats can translate it anew when the language changes.
  const char* term;
};

// QML chooses by index into this table, but the option stores the colour. Rows may therefore be
// reordered freely, while altering a colour leaves a user who had chosen it with no selected mat.
constexpr auto MATS = std::to_array<Mat>({
    {Options::DEFAULT_MAT_COLOR, "Settings Page/mat_red"},
    {{0xC9, 0x8A, 0x2B}, "Settings Page/mat_ochre"},
    {{0x1F, 0x6B, 0x45}, "Settings Page/mat_green"},
    {{0x16, 0x6A, 0x73}, "Settings Page/mat_teal"},
    {{0x23, 0x44, 0x7D}, "Settings Page/mat_blue"},
    {{0x5C, 0x35, 0x6E}, "Settings Page/mat_plum"},
    {{0x30, 0x30, 0x34}, "Settings Page/mat_charcoal"},
    {{0xD9, 0xCD, 0xB4}, "Settings Page/mat_sand"},
});

}  // namespace

SettingsPage::SettingsPage(Shell& _shell, AccountOperations& _operations)
    : Page(_shell, PageId::Settings, QUrl("qrc:/Piecemeal/Accounts/SettingsView.qml"),
           {PageId::ChangePassword, PageId::LogIn, PageId::CreateAccount, PageId::ResetPassword}),
      operations(_operations),
      friendRows(_shell.platform.localization) {
  connect(&friendRows, &FriendNameList::removeClicked, this, &SettingsPage::OnClick_Remove);
  connect(&shell.options, &Options::changed, this, &SettingsPage::preferencesChanged);
  // Two signals are needed: textsChanged renews the sound choices and mat names, changed renews
  // userIDText, whose first part is translated too.
  connect(&shell.language, &Language::languageChanged, this, &SettingsPage::textsChanged);
  connect(&shell.language, &Language::languageChanged, this, &SettingsPage::changed);
}

void SettingsPage::Initialize() {
  shell.platform.device.SetFullScreen(FullScreen());
  ShowAccount();
  // This runs again after a reconnect, so the list starts empty instead of growing on top of the
  // earlier rows.
  friendRows.rows.Clear();
  for (const int id : shell.friendList.friends) FriendAdded(id, shell.registry.GetUsername(id));
}

void SettingsPage::OnEnable() { ShowAccount(); }

void SettingsPage::ShowAccount() {
  // An edit left open is dropped, and both inputs go back to what the account holds.
  editingAccount = false;
  UsernameChanged();
  ShowEmail();
}

void SettingsPage::UsernameChanged() {
  usernameInput = shell.account.username;
  emit changed();
}

void SettingsPage::ShowEmail() {
  emailInput = shell.account.email;
  emit changed();
}

// The number follows the translated part directly: for user 42 it is that text with 42 behind it,
// so a space between them must be in the translation.
QString SettingsPage::UserIDText() const {
  return shell.Translate("General/generic_user") + QString::number(shell.account.userID);
}

void SettingsPage::OnClick_EditAccount() {
  editingAccount = !editingAccount;
  emit changed();
}

void SettingsPage::OnEndEdit_Username() {
  const UsernameEdit edit = ApplyUsernameRules(shell, usernameInput);
  // The two results are looked at separately: one asks for the old name to be put back, the other
  // carries a name to send.
  if (edit.restore) UsernameChanged();
  if (edit.newName) operations.ChangeUsername(*edit.newName);
}

void SettingsPage::OnEndEdit_Email() {
  Log::Info("Email edited");
  // An empty field passes this check, so clearing an existing address is sent as a change like any
  // other.
  if (!emailInput.isEmpty() && !IsValidEmail(emailInput)) {
    shell.requestor.ShowTerm("Messages/enter_valid_email");
    ShowEmail();
  } else if (emailInput != shell.account.email) {
    tasks.Start(ChangeEmail_Coroutine(emailInput));
  }
}

Task SettingsPage::ChangeEmail_Coroutine(QString _email) {
  static const MessageTerms TERMS = {{"email_taken", "Messages/email_taken"}};
  Log::Info("ChangeEmail_Coroutine(): {}", _email);
  const Reply reply = co_await shell.web.Get("change_email", {{"email", _email}});
  if (shell.replies.Accept(reply, TERMS)) {
    // The account takes the address only after the server has accepted it; until then only the
    // input differs.
    shell.account.email = _email;
    emit shell.account.changed();
    ShowEmail();
  } else if (reply.Message() == "email_taken") {
    // A taken address is replaced by the old one. After other refusals the typed text stays and
    // can be corrected.
    ShowEmail();
  }
}

void SettingsPage::OnClick_CreatePassword() {
  shell.navigator.NavigateToPage(PageId::CreateAccount);
}

void SettingsPage::OnClick_LogIn() {
  if (shell.registry.puzzle_instance_list.empty()) {
    OnClick_LogInAnother();
  } else {
    // The 0 fills the data argument, which RequestorResponse does not read for LOG_IN.
    shell.requestor.Confirm(LOG_IN, 0, this, shell.Translate("Messages/login_access_warning"));
  }
}

void SettingsPage::OnClick_LogInAnother() { shell.navigator.NavigateToPage(PageId::LogIn); }

void SettingsPage::OnClick_LogOut() { operations.LogOut(); }

void SettingsPage::OnClick_ChangePassword() {
  shell.navigator.NavigateToPage(PageId::ChangePassword);
}

void SettingsPage::RequestorResponse(int _task, int _data, RequestorButton _result) {
  if (_result != RequestorButton::LeftButton) return;
  if (_task == LOG_IN) OnClick_LogInAnother();
  // Here _data is the friend's user id, as given by OnClick_Remove. The row stays until
  // FriendRemoved is called.
  if (_task == REMOVE_FRIEND) emit shell.news.removeFriendRequested(_data);
}

bool SettingsPage::FullScreen() const { return shell.screen.PrefersFullScreen(); }

void SettingsPage::OnValueChanged_FullScreen(bool _state) {
  shell.screen.SetFullScreen(_state);
  // Full screen is kept by shell.screen, so the connection to Options::changed does not cover it
  // and the signal is emitted by hand.
  emit preferencesChanged();
}

bool SettingsPage::Sound() const { return shell.options.PlayAudio(); }

void SettingsPage::OnValueChanged_Sound(bool _state) { shell.options.SetPlayAudio(_state); }

bool SettingsPage::ShowTimer() const { return shell.options.ShowPuzzleTimer(); }

void SettingsPage::OnValueChanged_ShowTimer(bool _state) {
  shell.options.SetShowPuzzleTimer(_state);
}

int SettingsPage::CompletionSound() const { return shell.options.CompletionSound(); }

QStringList SettingsPage::CompletionSoundChoices() const {
  QStringList choices =
      QStringList{"General/none", "General/random"} + TableSounds::CompletionSoundTerms();
  for (QString& choice : choices) choice = shell.Translate(choice);
  return choices;
}

void SettingsPage::OnChange_CompletionSound(int _choice) {
  shell.options.SetCompletionSound(_choice);
  // Emitted even when the same entry is picked again, so it can be heard once more.
  emit completionSoundChosen();
}

QVariantList SettingsPage::Mats() const {
  QVariantList mats;
  for (const Mat& mat : MATS) {
    mats << QVariantMap{{"color", mat.color}, {"name", shell.Translate(mat.term)}};
  }
  return mats;
}

int SettingsPage::SelectedMat() const {
  const auto found = std::ranges::find(MATS, shell.options.GetMatColor(), &Mat::color);
  return found == MATS.end() ? -1 : static_cast<int>(found - MATS.begin());
}

void SettingsPage::OnValueChanged_MatColor(int _index) {
  // The comparison has to come before the option is set; afterwards the index would already be the
  // selected one.
  Log::Info("OnValueChanged_MatColor({}) new value: {}", _index,
            _index == SelectedMat() ? "False" : "True");
  // at() throws for an index outside the table, so the -1 that SelectedMat may return must not be
  // passed back in.
  shell.options.SetMatColor(MATS.at(_index).color);
}

void SettingsPage::FriendAdded(int _userID, const QString& _username) {
  friendRows.AddEntry({.userID = _userID, .username = _username, .allowRemove = true});
}

void SettingsPage::FriendRemoved(int _userID) {
  friendRows.RemoveEntryFromList(UserEntry::Type::Friend, _userID);
}

// The id travels with the question as its data and returns with the answer; the name is only for
// the text.
void SettingsPage::OnClick_Remove(int _userID, const QString& _username) {
  shell.requestor.Confirm(
      REMOVE_FRIEND, _userID, this,
      shell.Translate("Messages/confirm_remove_from_friends", {{"username", _username}}));
}

}  // namespace piecemeal

#pragma once

#include <QStringList>
#include <QVariantList>

#include "friends/friend_name_list.h"
#include "shell/page.h"
#include "shell/requestor.h"

namespace piecemeal {

class AccountOperations;

/// The account, the device's preferences and the list of friends.
class SettingsPage : public Page, public RequestorListener {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("")
  Q_PROPERTY(QString userIDText READ UserIDText NOTIFY changed)
  Q_PROPERTY(bool editingAccount READ EditingAccount NOTIFY changed)
  Q_PROPERTY(QString usernameInput MEMBER usernameInput NOTIFY changed)
  Q_PROPERTY(QString emailInput MEMBER emailInput NOTIFY changed)
  Q_PROPERTY(bool fullScreen READ FullScreen NOTIFY preferencesChanged)
  Q_PROPERTY(bool sound READ Sound NOTIFY preferencesChanged)
  Q_PROPERTY(bool showTimer READ ShowTimer NOTIFY preferencesChanged)
  Q_PROPERTY(int completionSound READ CompletionSound NOTIFY preferencesChanged)
  Q_PROPERTY(int selectedMat READ SelectedMat NOTIFY preferencesChanged)
  Q_PROPERTY(QStringList completionSoundChoices READ CompletionSoundChoices NOTIFY textsChanged)
  Q_PROPERTY(QVariantList mats READ Mats NOTIFY textsChanged)
  Q_PROPERTY(piecemeal::RowList* friends READ Friends CONSTANT)

 public:
  SettingsPage(Shell& _shell, AccountOperations& _operations);

  /// Fills the whole page: after every connect, and when the account has got a password.
  void Initialize();
  void UsernameChanged();
  void FriendAdded(int _userID, const QString& _username);
  void FriendRemoved(int _userID);

  Q_INVOKABLE void OnClick_EditAccount();
  Q_INVOKABLE void OnEndEdit_Username();
  Q_INVOKABLE void OnEndEdit_Email();
  Q_INVOKABLE void OnClick_CreatePassword();
  /// A guest with puzzles is warned first, for nothing leads back to a guest's account.
  Q_INVOKABLE void OnClick_LogIn();
  Q_INVOKABLE void OnClick_LogInAnother();
  Q_INVOKABLE void OnClick_LogOut();
  Q_INVOKABLE void OnClick_ChangePassword();
  Q_INVOKABLE void OnValueChanged_FullScreen(bool _state);
  Q_INVOKABLE void OnValueChanged_Sound(bool _state);
  Q_INVOKABLE void OnValueChanged_ShowTimer(bool _state);
  Q_INVOKABLE void OnChange_CompletionSound(int _choice);
  Q_INVOKABLE void OnValueChanged_MatColor(int _index);

  void RequestorResponse(int _task, int _data, RequestorButton _result) override;

  QString UserIDText() const;
  bool EditingAccount() const { return editingAccount; }
  bool FullScreen() const;
  bool Sound() const;
  bool ShowTimer() const;
  int CompletionSound() const;
  QStringList CompletionSoundChoices() const;
  /// The swatches, each with a `color` and a `name`.
  QVariantList Mats() const;
  /// -1 when the stored colour is none of them.
  int SelectedMat() const;
  RowModel<FriendName>* Friends() { return &friendRows.rows; }

  QString usernameInput;
  QString emailInput;

 signals:
  void changed();
  void preferencesChanged();
  void textsChanged();
  /// The user would like to hear what they have chosen.
  void completionSoundChosen();

 private:
  enum RequestorTasks { LOG_IN = 0, REMOVE_FRIEND = 8 };

  void OnEnable() override;
  void ShowAccount();
  void ShowEmail();
  void OnClick_Remove(int _userID, const QString& _username);
  Task ChangeEmail_Coroutine(QString _email);

  AccountOperations& operations;
  bool editingAccount = false;
  FriendNameList friendRows;
};

}  // namespace piecemeal

#pragma once

#include <QObject>
#include <QString>
#include <functional>

#include "base/task.h"
#include "shell/shell.h"

namespace piecemeal {

class PuzzleSaver;
class PuzzleSession;

/// What the app does with its account. These run to their end whatever page is shown, and tell the
/// user of their own failures.
class AccountOperations : public QObject {
  Q_OBJECT

 public:
  AccountOperations(Shell& _shell, PuzzleSession& _session, const PuzzleSaver& _saver);

  void LogIn(const QString& _username_or_email, const QString& _password);
  /// Carries on as a new guest. A log-out that fails changes nothing.
  void LogOut();
  void ChangeUsername(const QString& _username);

  /// Only the request and the new name itself, for a page that shows the outcome its own way.
  /// `_onTaken` runs when someone else has that name.
  TaskOf<bool> RequestUsername(QString _username, std::function<void()> _onTaken);

  // The flag is set at once. Nobody waits for the report of it.
  void TermsAccepted();
  void TutorialCompleted();

 signals:
  void usernameAccepted();
  /// The other account has been loaded.
  void loggedIn();

 private:
  Task LogIn_Coroutine(QString _username_or_email, QString _password);
  Task LogOut_Coroutine();
  Task ChangeUsername_Coroutine(QString _username);
  Task LeaveUnderThisAccount();
  Wait UploadsAnswered() const;
  Task BecomeAccount(QString _accountID);
  void SetUsername(int _userID, const QString& _username);

  Shell& shell;
  PuzzleSession& session;
  const PuzzleSaver& saver;
  TaskScope tasks;
};

}  // namespace piecemeal

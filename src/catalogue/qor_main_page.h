/*
 * Declares the home page's state and its exits. Most properties are computed on reading and share
 * the signal `changed`, while the typed code is stored and has a signal of its own, so the
 * periodic refresh leaves the code box alone. Page buttons navigate directly; a recognised join
 * code leaves as a signal instead.
 */
#pragma once

#include "shell/page.h"

namespace piecemeal {

/// The home page: a greeting, the box for a join code, and the ways to the other catalogue pages.
class QorMainPage : public Page {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("")
  Q_PROPERTY(QString code READ Code WRITE SetCode NOTIFY codeChanged)
  Q_PROPERTY(QString usernameText READ UsernameText NOTIFY changed)
  Q_PROPERTY(QString happyHourText READ HappyHourText NOTIFY changed)
  Q_PROPERTY(bool hasInvitations READ HasInvitations NOTIFY changed)
  Q_PROPERTY(QString invitationsButtonText READ InvitationsButtonText NOTIFY changed)
  Q_PROPERTY(bool hostsWorkshops READ HostsWorkshops NOTIFY changed)

 public:
  // Compared for equality, so a longer entry counts as incomplete too.
  static constexpr int JOIN_CODE_LENGTH = 6;
  // Seconds that must pass after one submission before the next goes through.
  static constexpr double SUBMIT_CODE_PAUSE = 2;
  // In seconds; the happy hour text can lag behind the clock by about this much.
  static constexpr double HAPPY_HOUR_UPDATE_PERIOD = 15;

  explicit QorMainPage(Shell& _shell);

  /// For when the invitations, the user's rights or the language may have changed.
  void Layout() { emit changed(); }
  void DisplayUsername();

  Q_INVOKABLE void OnEndEdit_Username(const QString& _typed);
  Q_INVOKABLE void OnEndEditCode();
  Q_INVOKABLE void OnClick_Join();

  Q_INVOKABLE void OnClick_Start() { GoTo(PageId::Library); }
  Q_INVOKABLE void OnClick_Public() { GoTo(PageId::OpenPuzzles); }
  Q_INVOKABLE void OnClick_HappyHour() { GoTo(PageId::HappyHour); }
  Q_INVOKABLE void OnClick_Continue() { GoTo(PageId::MyPuzzles); }
  Q_INVOKABLE void OnClick_Invitations() { GoTo(PageId::Join); }
  Q_INVOKABLE void OnClick_Workshops() { GoTo(PageId::Workshops); }
  Q_INVOKABLE void OnClick_CustomPuzzles() { GoTo(PageId::CustomPuzzles); }

  QString Code() const { return code; }
  void SetCode(const QString& _code);
  QString UsernameText() const;
  QString HappyHourText() const;
  bool HasInvitations() const;
  QString InvitationsButtonText() const;
  bool HostsWorkshops() const;

 signals:
  void changed();
  void codeChanged();
  /// The code box should take the keyboard.
  void codeWanted();
  // Carries the code as it was submitted, even though the box is already empty by then.
  void puzzleCodeEntered(const QString& _code);
  void workshopCodeEntered(const QString& _code);

 protected:
  void OnEnable() override;

 private:
  void GoTo(PageId _page);
  void SubmitCode();
  Task SubmitCode_Coroutine(QString _code);
  Task UpdateHappyHour_Coroutine();

  QString code;
  // When the last submission was let through, in unscaled time.
  double prevSubmitCodeTime = 0;
};

}  // namespace piecemeal

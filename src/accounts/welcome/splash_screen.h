#pragma once

#include "accounts/welcome/fading_overlay.h"

namespace piecemeal {

class AccountOperations;

/// Greets every start of the app. A user who has not chosen a name is then offered to choose one,
/// to log in, or to carry on as a guest.
class SplashScreen : public FadingOverlay {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("")
  Q_PROPERTY(bool open MEMBER open NOTIFY closed)
  Q_PROPERTY(bool useWideLayout READ UseWideLayout NOTIFY layoutChanged)
  Q_PROPERTY(double slide READ Slide NOTIFY layoutChanged)
  Q_PROPERTY(piecemeal::GUITransition* formPanel READ FormPanel CONSTANT)
  Q_PROPERTY(bool logInPanelShown READ LogInPanelShown NOTIFY changed)
  Q_PROPERTY(QString usernameInput MEMBER usernameInput NOTIFY changed)
  Q_PROPERTY(QString logInUsernameInput MEMBER logInUsernameInput NOTIFY changed)
  Q_PROPERTY(QString passwordInput MEMBER passwordInput NOTIFY changed)

 public:
  SplashScreen(Shell& _shell, AccountOperations& _operations);

  /// Once, at start-up.
  void Show();
  /// Steps aside for the Loading page's status line. If there is a form to offer, the splash comes
  /// back when the server does.
  void ConnectFailed();
  /// When a name was accepted or a log-in is complete, wherever that was asked for.
  void Close();
  void DisplayUsername();
  void ResolutionChanged();

  Q_INVOKABLE void SubmitUsername();
  Q_INVOKABLE void OnClick_SkipForNow() { Close(); }
  Q_INVOKABLE void OnClick_ShowLogInPanel() { ShowLogInPanel(true); }
  Q_INVOKABLE void OnClick_ShowNamePanel() { ShowLogInPanel(false); }
  Q_INVOKABLE void OnClick_LogIn();

  bool UseWideLayout() const;
  /// How far the narrow arrangement's picture has made way for the form, from 0 to 1.
  double Slide() const { return slide; }
  GUITransition* FormPanel() { return &formPanel; }
  bool LogInPanelShown() const { return logInPanelShown; }

  QString usernameInput;
  QString logInUsernameInput;
  QString passwordInput;

 signals:
  void changed();
  void layoutChanged();
  /// It has begun to fade out for good.
  void closed();

 private:
  void OnDisable() override;
  Task Lifetime();
  void ShowLogInPanel(bool _shown);
  void SlideIfNarrow();
  Task SlideObject();

  AccountOperations& operations;
  GUITransition formPanel;
  /// From `Show` to `Close`, also while it has stepped aside.
  bool open = false;
  bool logInPanelShown = false;
  bool startedSlide = false;
  double slide = 0;
  double prevSubmitUsernameTime = 0;
  TaskScope lastingTasks;
};

}  // namespace piecemeal

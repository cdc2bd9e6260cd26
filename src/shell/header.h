#pragma once

#include <QObject>

#include <QtQml/qqmlregistration.h>

#include "shell/shell.h"

namespace piecemeal {

/// What the buttons of the bar at the top of every page do.
class Header : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("")

 public:
  explicit Header(Shell& _shell) : shell(_shell) {}

  Q_INVOKABLE void OnClick_Home();
  Q_INVOKABLE void OnClick_Back();
  Q_INVOKABLE void OnClick_Menu();
  Q_INVOKABLE void OnClick_LogIn();
  Q_INVOKABLE void OnClick_Settings();
  Q_INVOKABLE void OnClick_Stats();
  Q_INVOKABLE void OnClick_AboutUs();
  Q_INVOKABLE void OnClick_ContactUs();
  Q_INVOKABLE void OnClick_Language();
  Q_INVOKABLE void OnClick_Exit();

 private:
  Shell& shell;
};

}  // namespace piecemeal

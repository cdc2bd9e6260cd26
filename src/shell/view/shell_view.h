#pragma once

#include <QQmlEngine>
#include <QQuickItem>

#include "shell/header.h"
#include "shell/language.h"
#include "shell/navigator.h"
#include "shell/notification.h"
#include "shell/page.h"
#include "shell/progress_overlay.h"
#include "shell/requestor.h"
#include "shell/screen_layout.h"
#include "shell/side_menu.h"
#include "shell/state/account.h"

namespace piecemeal {

/// The shell's objects as every layout sees them, under the name `Shell`. Each window's engine has
/// its own.
class ShellView : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(Shell)
  QML_SINGLETON
  Q_PROPERTY(piecemeal::Account* account MEMBER account CONSTANT)
  Q_PROPERTY(piecemeal::Header* header MEMBER header CONSTANT)
  Q_PROPERTY(piecemeal::Language* language MEMBER language CONSTANT)
  Q_PROPERTY(piecemeal::Navigator* navigator MEMBER navigator CONSTANT)
  Q_PROPERTY(piecemeal::Notification* notification MEMBER notification CONSTANT)
  Q_PROPERTY(piecemeal::ProgressOverlay* progressOverlay MEMBER progressOverlay CONSTANT)
  Q_PROPERTY(piecemeal::Requestor* requestor MEMBER requestor CONSTANT)
  Q_PROPERTY(piecemeal::ScreenLayout* screen MEMBER screen CONSTANT)
  Q_PROPERTY(piecemeal::SideMenu* sideMenu MEMBER sideMenu CONSTANT)
  Q_PROPERTY(piecemeal::Page* currentPage READ GetCurrentPage NOTIFY currentPageChanged)
  /// The font that the current language needs in place of the theme's; empty for most.
  Q_PROPERTY(QString scriptFont READ GetScriptFont NOTIFY scriptFontChanged)
  /// How much of the window an on-screen keyboard covers, in canvas units.
  Q_PROPERTY(qreal keyboardHeight READ GetKeyboardHeight NOTIFY keyboardHeightChanged)

 public:
  /// Becomes the `Shell` of that engine, which owns it.
  ShellView(Shell& _shell, QQmlEngine& _engine);
  static ShellView* create(QQmlEngine* _engine, QJSEngine* _scripts);

  Q_INVOKABLE bool Contains(QQuickItem* _ancestor, QQuickItem* _item) const;

  Page* GetCurrentPage() const { return navigator->GetPageObject(navigator->CurrentPage()); }
  QString GetScriptFont() const;
  qreal GetKeyboardHeight() const;

 signals:
  void currentPageChanged();
  void scriptFontChanged();
  void keyboardHeightChanged();

 private:
  Shell& shell;
  Account* account;
  Header* header;
  Language* language;
  Navigator* navigator;
  Notification* notification;
  ProgressOverlay* progressOverlay;
  Requestor* requestor;
  ScreenLayout* screen;
  SideMenu* sideMenu;
};

}  // namespace piecemeal

/*
 * Gives the layouts of one QML engine access to the shell's objects, and turns signals of the
 * navigator, the language and the input method into change signals for its own properties. The
 * constructor makes the engine its parent, and `create` looks it up among the engine's children,
 * so it has to be constructed before a layout first uses the singleton.
 */
#include "shell/view/shell_view.h"

#include <QGuiApplication>
#include <QInputMethod>

#include "platform/localization.h"
#include "platform/platform.h"
#include "shell/shell.h"

namespace piecemeal {

ShellView::ShellView(Shell& _shell, QQmlEngine& _engine)
    : QObject(&_engine),
      shell(_shell),
      account(&_shell.account),
      header(&_shell.header),
      language(&_shell.language),
      navigator(&_shell.navigator),
      notification(&_shell.notification),
      progressOverlay(&_shell.progressOverlay),
      requestor(&_shell.requestor),
      screen(&_shell.screen),
      sideMenu(&_shell.sideMenu) {
  connect(navigator, &Navigator::pageChanged, this, &ShellView::currentPageChanged);
  connect(language, &Language::languageChanged, this, &ShellView::scriptFontChanged);
  const QInputMethod* keyboard = QGuiApplication::inputMethod();
  connect(keyboard, &QInputMethod::keyboardRectangleChanged, this,
          &ShellView::keyboardHeightChanged);
  connect(keyboard, &QInputMethod::visibleChanged, this, &ShellView::keyboardHeightChanged);
}

ShellView* ShellView::create(QQmlEngine* _engine, QJSEngine* /*_scripts*/) {
  auto* view = _engine->findChild<ShellView*>();
  // Keeps the QML side from deleting the object, which already goes with its parent, the engine.
  QQmlEngine::setObjectOwnership(view, QQmlEngine::CppOwnership);
  return view;
}

bool ShellView::Contains(QQuickItem* _ancestor, QQuickItem* _item) const {
  // An item is not its own ancestor, so passing the same item twice gives false.
  return _ancestor && _ancestor->isAncestorOf(_item);
}

QString ShellView::GetScriptFont() const {
  // Chinese, Japanese and Korean share characters but draw them differently, so no fallback can
  // choose.
  switch (shell.platform.localization.Locale().language()) {
    case QLocale::Chinese: return "Noto Sans CJK SC";
    case QLocale::Japanese: return "Noto Sans CJK JP";
    case QLocale::Korean: return "Noto Sans CJK KR";
    case QLocale::Amharic: return "Noto Sans Ethiopic";
    case QLocale::Hindi: return "Noto Sans Devanagari";
    default: return {};
  }
}

qreal ShellView::GetKeyboardHeight() const {
  // Some systems report a thin strip while a hardware keyboard is attached.
  constexpr qreal THINNEST_KEYBOARD = 20;
  const QInputMethod* keyboard = QGuiApplication::inputMethod();
  const qreal height = keyboard->isVisible() ? keyboard->keyboardRectangle().height() : 0;
  // The threshold applies before scaling: a height of 300 at a scale factor of 2 gives 150, while
  // 20 or less gives 0.
  return height > THINNEST_KEYBOARD ? height / screen->ScaleFactor() : 0;
}

}  // namespace piecemeal

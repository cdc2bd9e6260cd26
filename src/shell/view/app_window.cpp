#include "shell/view/app_window.h"

#include <QFont>
#include <QIcon>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <stdexcept>

#include "platform/platform.h"
#include "shell/shell.h"
#include "shell/view/drawing_provider.h"
#include "shell/view/input_feed.h"
#include "shell/view/shell_view.h"
#include "shell/view/terms.h"

namespace piecemeal {

namespace {

/// A character that the layouts' fonts lack is looked for in the system's fonts, whose first choice
/// for emoji is often a grey outline font. The colour font comes first instead.
void PreferColourEmoji() {
  for (const char* family :
       {"Inter", "Inter Display", "Noto Serif", "Noto Sans CJK SC", "Noto Sans CJK JP",
        "Noto Sans CJK KR", "Noto Sans Ethiopic", "Noto Sans Devanagari"}) {
    QFont::insertSubstitution(family, "Noto Color Emoji");
  }
}

}  // namespace

AppWindow::AppWindow(Shell& _shell) : engine(std::make_unique<QQmlEngine>()) {
  // The table is drawn from the app's own state, so drawing must stay on the app's thread.
  qputenv("QSG_RENDER_LOOP", "basic");
  // Sub-pixel smoothing leaves coloured fringes on text that is scaled.
  qputenv("QSG_DISTANCEFIELD_ANTIALIASING", "gray");
  PreferColourEmoji();

  new ShellView(_shell, *engine);
  new Terms(_shell.platform.localization, _shell.language, *engine);
  engine->addImportPath("qrc:/");
  engine->addImageProvider("icon", new DrawingProvider(":/icons"));
  engine->addImageProvider("art", new DrawingProvider(":/art"));

  QQmlComponent layout(engine.get(), QUrl("qrc:/Piecemeal/Shell/MainWindow.qml"));
  window.reset(qobject_cast<QQuickWindow*>(layout.create()));
  if (!window) throw std::runtime_error(layout.errorString().toStdString());

  window->setIcon(QIcon(":/art/app-icon.svg"));
  inputFeed = std::make_unique<InputFeed>(*window, _shell.platform.input);
}

AppWindow::~AppWindow() = default;

}  // namespace piecemeal

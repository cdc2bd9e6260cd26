#include "shell/view/app_window.h"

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

AppWindow::AppWindow(Shell& _shell) : engine(std::make_unique<QQmlEngine>()) {
  // The table is drawn from the app's own state, so drawing must stay on the app's thread.
  qputenv("QSG_RENDER_LOOP", "basic");
  // Sub-pixel smoothing leaves coloured fringes on text that is scaled.
  qputenv("QSG_DISTANCEFIELD_ANTIALIASING", "gray");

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

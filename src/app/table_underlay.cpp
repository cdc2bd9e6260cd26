#include "app/table_underlay.h"

#include <QQuickWindow>

#include "shell/navigator.h"

namespace piecemeal {

TableUnderlay::TableUnderlay(QQuickWindow& _window, const Navigator& _navigator,
                             const Scene& _scene)
    : navigator(_navigator), scene(_scene), view(_window.contentItem()) {
  view.setZ(-1);
  view.setVisible(false);
}

void TableUnderlay::Update() {
  view.setVisible(navigator.TableVisible());
  if (!view.isVisible()) return;
  view.setSize(view.parentItem()->size());
  view.Show(scene);
}

}  // namespace piecemeal

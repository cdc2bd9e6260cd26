#include "app/table_underlay.h"

#include <QQuickWindow>

#include <malloc.h>

#include "shell/navigator.h"

namespace piecemeal {

TableUnderlay::TableUnderlay(QQuickWindow& _window, const Navigator& _navigator,
                             const Scene& _scene)
    : navigator(_navigator), scene(_scene), view(_window.contentItem()) {
  view.setZ(-1);
  view.setVisible(false);
}

void TableUnderlay::Update() {
  // The allocator is told to keep what frames free. The gaps that a puzzle's pictures leave behind
  // would add up over an evening, so they are handed back when the table has been cleared.
  if (std::exchange(hasPicture, !scene.picture.isNull()) && !hasPicture) malloc_trim(0);

  view.setVisible(navigator.TableVisible());
  if (!view.isVisible()) return;
  view.setSize(view.parentItem()->size());
  view.Show(scene);
}

}  // namespace piecemeal

#pragma once

#include "platform/desktop/render/table_view.h"

namespace piecemeal {

class Navigator;

/// The table as the bottom layer of the window: at full size, and only while no page covers it.
class TableUnderlay {
 public:
  /// Destroy it before the window.
  TableUnderlay(QQuickWindow& _window, const Navigator& _navigator, const Scene& _scene);

  /// After every frame of the app.
  void Update();

 private:
  const Navigator& navigator;
  const Scene& scene;
  TableView view;
  bool hasPicture = false;
};

}  // namespace piecemeal

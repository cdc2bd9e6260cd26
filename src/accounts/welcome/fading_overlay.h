#pragma once

#include "shell/gui_transition.h"
#include "shell/layer.h"

namespace piecemeal {

/// A layer above the pages that is shown, faded and hidden by its `transition`.
class FadingOverlay : public Layer {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("")

 public:
  FadingOverlay(Shell& _shell, QUrl _layout);

 protected:
  GUITransition transition;
};

}  // namespace piecemeal

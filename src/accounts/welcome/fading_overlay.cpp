/*
 * Registers the layer with the navigator and lets the transition drive it: its activity switches
 * the layer on and off, its alpha becomes the opacity.
 */
#include "accounts/welcome/fading_overlay.h"

#include "shell/navigator.h"

namespace piecemeal {

FadingOverlay::FadingOverlay(Shell& _shell, QUrl _layout)
    : Layer(_shell, std::move(_layout)), transition(_shell.scheduler, true) {
  shell.navigator.AddOverlay(*this);
  connect(&transition, &GUITransition::activeChanged, this,
          [this] { SetActive(transition.IsActive()); });
  connect(&transition, &GUITransition::stateChanged, this,
          [this] { SetOpacity(transition.GetAlpha()); });
}

}  // namespace piecemeal

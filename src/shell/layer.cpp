/*
 * Stores each new value before signalling, and signals only a real change.
 */
#include "shell/layer.h"

namespace piecemeal {

Layer::Layer(Shell& _shell, QUrl _layout)
    : shell(_shell), tasks(_shell.scheduler), layout(std::move(_layout)) {}

void Layer::SetActive(bool _active) {
  // The flag flips before the hooks run, so `IsActive()` is already true inside `OnEnable` and
  // false inside `OnDisable`.
  if (std::exchange(active, _active) == _active) return;
  if (_active) {
    OnEnable();
    if (!std::exchange(started, true)) Start();
  } else {
    tasks.StopAll();
    OnDisable();
  }
  emit activeChanged();
}

void Layer::SetOpacity(double _opacity) {
  if (std::exchange(opacity, _opacity) != _opacity) emit opacityChanged();
}

void Layer::SetZ(int _z) {
  if (std::exchange(z, _z) != _z) emit zChanged();
}

}  // namespace piecemeal

#pragma once

#include "base/task.h"
#include "platform/device.h"
#include "platform/scene.h"

namespace piecemeal {

/// Measures the frame rate and, while it stays too low, gives up one graphics effect after another.
class Quality {
 public:
  /// The frame rate that the table aims for, and the one below which it gives up effects.
  static constexpr float MAX_FRAMERATE = 40;
  static constexpr float MIN_FRAMERATE = 30;

  Quality(GraphicsSettings& _graphics, const Device& _device, Scheduler& _scheduler)
      : graphics(_graphics),
        startGraphics(_graphics),
        device(_device),
        clock(_scheduler.Clock()),
        tasks(_scheduler) {}

  /// Once a frame, on every page.
  void Update();
  [[nodiscard]] float SmoothedFrameTime() const { return deltaTime; }
  [[nodiscard]] float GetFrameRate() const { return 1 / deltaTime; }

  /// At each build: chooses the kind of pieces at once, and the effects ten frames later.
  void ResetQuality();
  void DecreaseQuality();
  /// Every effect, the quality preset that the app started with, and solid pieces from the next
  /// build on.
  void MaximumQuality();
  void TurnOffGraphicsEffects() { SetEffects(false); }

  /// Whether quality follows the frame rate and the device.
  bool autoQuality = true;
  /// Whether the next build makes flat pieces.
  bool useSimplePieces = true;

 private:
  Task FinishReset(bool _lowEnd);
  void SetEffects(bool _on);

  GraphicsSettings& graphics;
  const GraphicsSettings startGraphics;
  const Device& device;
  const FrameClock& clock;
  float deltaTime = 1 / MAX_FRAMERATE;
  double prevDecreaseQualityTime = 0;
  TaskScope tasks;
};

}  // namespace piecemeal

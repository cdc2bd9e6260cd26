#include "engine/quality.h"

#include "base/log.h"

namespace piecemeal {
namespace {

/// The weight of the newest frame: small, so that one slow frame costs no effect.
constexpr float SMOOTHING = 0.05F;
constexpr double DECREASE_QUALITY_INTERVAL = 5;
/// The first frames of a new table are slow and say nothing about the device.
constexpr int SETTLING_FRAMES = 10;
constexpr double SETTLING_SECONDS = 10;
constexpr int LOW_END_MEGABYTES = 2048;

bool TurnOff(bool& _effect, std::string_view _name) {
  if (!std::exchange(_effect, false)) return false;
  Log::Info("Turning off {}", _name);
  return true;
}

}  // namespace

void Quality::Update() {
  deltaTime += (static_cast<float>(clock.UnscaledDeltaTime()) - deltaTime) * SMOOTHING;
  const bool due = clock.UnscaledTime() - prevDecreaseQualityTime >= DECREASE_QUALITY_INTERVAL;
  if (autoQuality && due && GetFrameRate() < MIN_FRAMERATE) DecreaseQuality();
}

void Quality::ResetQuality() {
  prevDecreaseQualityTime = clock.UnscaledTime() + SETTLING_SECONDS;
  Log::Info("systemMemorySize: {}", device.MemoryMegabytes());
  const bool lowEnd = device.MemoryMegabytes() < LOW_END_MEGABYTES;
  if (autoQuality) useSimplePieces = lowEnd;
  tasks.StopAll();
  tasks.Start(FinishReset(lowEnd));
}

void Quality::DecreaseQuality() {
  prevDecreaseQualityTime = clock.UnscaledTime();
  if (TurnOff(graphics.depthOfField, "depth of field") ||
      TurnOff(graphics.motionBlur, "motion blur") || TurnOff(graphics.vignette, "vignette")) {
    return;
  }
  // The layer has nothing left to do by now, so it is not worth a step of its own.
  TurnOff(graphics.postProcessLayer, "post process layer");
  if (TurnOff(graphics.ambientOcclusion, "ambient occlusion") || graphics.qualityLevel == 0) return;
  Log::Info("Decreasing quality level from {}", graphics.qualityLevel);
  --graphics.qualityLevel;
}

void Quality::MaximumQuality() {
  SetEffects(true);
  graphics.qualityLevel = startGraphics.qualityLevel;
  graphics.antiAliasing = startGraphics.antiAliasing;
  graphics.shadowProjection = startGraphics.shadowProjection;
  useSimplePieces = false;
}

Task Quality::FinishReset(bool _lowEnd) {
  for (int frame = 0; frame < SETTLING_FRAMES; ++frame) co_await NextFrame();
  if (autoQuality) MaximumQuality();
  if (autoQuality && _lowEnd) {
    useSimplePieces = true;
    graphics.qualityLevel = 0;
    TurnOffGraphicsEffects();
  }
  deltaTime = 1 / MAX_FRAMERATE;
  prevDecreaseQualityTime = clock.UnscaledTime();
}

void Quality::SetEffects(bool _on) {
  graphics.depthOfField = _on;
  graphics.postProcessLayer = _on;
  graphics.motionBlur = _on;
  graphics.vignette = _on;
  graphics.ambientOcclusion = _on;
}

}  // namespace piecemeal

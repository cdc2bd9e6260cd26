/*
 * Applies one choice from a fixed list to the graphics settings. A choice is an index into
 * OPTIONS, and the texts are handed out in the same order, so the interface and the table agree by
 * position.
 */
#include "play/scene/quality_menu.h"

#include "base/log.h"
#include "engine/quality.h"

namespace piecemeal {
namespace {

// The place of "Auto" in OPTIONS, so that entry has to stay first.
constexpr int AUTOMATIC = 0;

struct Option {
  const char* text;
  /// What it switches off, and what the log calls that.
  bool GraphicsSettings::* effect = nullptr;
  const char* effectName = nullptr;
  std::optional<ShadowProjection> shadowProjection = std::nullopt;
};

constexpr Option OPTIONS[] = {
    {"Auto"},
    {"Highest"},
    {"No DoF", &GraphicsSettings::depthOfField, "depth of field"},
    {"No Motion Blur", &GraphicsSettings::motionBlur, "motion blur"},
    {"No Vignette", &GraphicsSettings::vignette, "vignette"},
    {"No PP Layer", &GraphicsSettings::postProcessLayer, "post process layer"},
    {.text = "Shadows Stable", .shadowProjection = ShadowProjection::STABLE_FIT},
    {.text = "Shadows Close", .shadowProjection = ShadowProjection::CLOSE_FIT},
    {"No AA", &GraphicsSettings::antiAliasing, "anti-aliasing"},
};

}  // namespace

QStringList QualityMenu::Options() {
  QStringList texts;
  for (const Option& option : OPTIONS) texts.append(option.text);
  return texts;
}

void QualityMenu::OnChange_Quality(int _choice) {
  if (_choice < 0 || _choice >= std::ssize(OPTIONS)) return;
  choice = _choice;
  quality.autoQuality = choice == AUTOMATIC;
  // Comes before the chosen entry is applied, so that the entry has the last word. Choice 3, "No
  // Motion Blur", then clears motionBlur, while "Auto" and "Highest" have nothing to switch off.
  quality.MaximumQuality();

  const Option& option = OPTIONS[choice];
  if (option.effect != nullptr) {
    Log::Info("Turning off {}", option.effectName);
    graphics.*option.effect = false;
  }
  if (option.shadowProjection) graphics.shadowProjection = *option.shadowProjection;
  emit changed();
}

void QualityMenu::SetOpen(bool _open) {
  // Setting the state it already has starts no fade and sends no signal.
  if (std::exchange(open, _open) == _open) return;
  if (open) {
    transition.FadeIn();
  } else {
    transition.FadeOut();
  }
  emit changed();
}

}  // namespace piecemeal

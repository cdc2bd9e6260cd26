/*
 * Works out how many entries fit across the window and how many pixels a canvas unit takes, and
 * switches between full screen and a window. Update recomputes only for a new, non-empty size, so
 * it can run every frame. SetFullScreen stores the choice first, because ApplyStoredMode reads it
 * back from the preferences.
 */
#include "shell/screen_layout.h"

#include <algorithm>

#include "base/log.h"
#include "platform/device.h"
#include "platform/preferences.h"

namespace piecemeal {

namespace {

constexpr auto FULL_SCREEN_KEY = "FullScreen";

// In canvas units.
constexpr float ENTRY_WIDTH = 495;
constexpr float PAGE_MARGIN = 20;

constexpr float IDEAL_SCALE = 1.5F;
constexpr float LARGEST_SCALE = 1.65F;
constexpr float SMALLEST_SCALE = 1.2F;
constexpr int MOST_ENTRIES = 3;
/// Width over height. A screen this slim always has a single column.
constexpr float SLIM_SCREEN = 0.6F;
constexpr float NARROWEST_ENTRY_INCHES = 2;

}  // namespace

// At 1920x1080 and 96 dpi the first guess is 2 columns. That gives 1920 / 1010 = 1.90, above the
// largest scale, so a third is added: 1920 / 1505 = 1.28.
CanvasScale ChooseCanvasScale(QSize _screen, float _dpi) {
  const auto w = static_cast<float>(_screen.width());
  const auto h = static_cast<float>(_screen.height());
  int n =
      std::max(1, static_cast<int>((w - PAGE_MARGIN * IDEAL_SCALE) / (ENTRY_WIDTH * IDEAL_SCALE)));
  const auto scale = [&] { return w / (PAGE_MARGIN + ENTRY_WIDTH * static_cast<float>(n)); };

  while (scale() > LARGEST_SCALE) ++n;
  while (scale() < SMALLEST_SCALE && n > 1) --n;
  // Landscape gets two columns even below the smallest scale: 800x600 ends at 800 / 1010 = 0.79.
  if (n == 1 && w > h) n = 2;
  if (w / h <= SLIM_SCREEN) n = 1;
  n = std::min(n, MOST_ENTRIES);
  while (n > 1 && _dpi > 0 && w / static_cast<float>(n) / _dpi < NARROWEST_ENTRY_INCHES) --n;
  // Computed afresh, as the steps above may have changed `n`.
  return {n, scale()};
}

void ScreenLayout::Update() {
  const QSize current = device.ScreenSize();
  // An empty size keeps the last scale and never reaches the division by height.
  if (current == size || current.isEmpty()) return;
  size = current;
  scale = ChooseCanvasScale(size, DPI);
  Log::Info("scaleFactor set to {} for screen size {},{} dpi: {}, entriesAcross: {}",
            scale.scaleFactor, Width(), Height(), DPI, scale.entriesAcross);
  emit resolutionChanged();
}

bool ScreenLayout::PrefersFullScreen() const { return preferences.GetInt(FULL_SCREEN_KEY, 1) != 0; }

void ScreenLayout::SetFullScreen(bool _fullScreen) {
  preferences.SetInt(FULL_SCREEN_KEY, _fullScreen);
  preferences.Save();
  ApplyStoredMode();
}

void ScreenLayout::ApplyStoredMode() {
  const QSize display = device.DisplaySize();
  // Resizing a window ends its full screen, hence the two orders. Without a window manager only
  // the size makes it fill the display.
  if (PrefersFullScreen()) {
    device.SetWindowSize(display);
    device.SetFullScreen(true);
  } else {
    device.SetFullScreen(false);
    device.SetWindowSize({display.width() * 2 / 3, display.height() * 2 / 3});
  }
}

QString ScreenLayout::AdminInfoText() const {
  return QStringLiteral("%1x%2 %3 dpi").arg(Width()).arg(Height()).arg(DPI);
}

}  // namespace piecemeal

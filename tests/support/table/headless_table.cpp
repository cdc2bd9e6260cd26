/*
 * Drives a table by hand: each frame advances the clock first, then the input and the scheduler,
 * and updates the table last.
 */
#include "support/table/headless_table.h"

#include <cmath>

namespace piecemeal {

HeadlessTable::HeadlessTable()
    : JigsawPuzzle({app.scheduler, app.input, app.device, *app.physics, app.scene, app}) {
  Initialize();
}

void HeadlessTable::Build(glm::ivec2 _size, int _instanceID, const QImage& _picture) {
  QImage plain(_size.x, _size.y, QImage::Format_RGB32);
  plain.fill(Qt::gray);
  // The longer side becomes 1, so 4 x 3 gives (1, 0.75).
  const glm::vec2 scale = glm::vec2(_size) / static_cast<float>(std::max(_size.x, _size.y));
  InitializePuzzle(_picture.isNull() ? plain : _picture, _size, scale, _instanceID);
}

void HeadlessTable::RunFrame() {
  app.clock.Advance(frameSeconds);
  app.input.BeginFrame();
  app.scheduler.Step();
  Update();
}

void HeadlessTable::RunFor(double _seconds) {
  // Rounded, since the division may fall just short: one second makes 40 frames.
  for (long frames = std::lround(_seconds / frameSeconds); frames > 0; --frames) RunFrame();
}

}  // namespace piecemeal

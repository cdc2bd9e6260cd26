/*
 * Times the drawing of a table against a floor, one mipmapped quad over the same view.
 * MeasureTableDrawing chooses the platform, creates the Qt application, records six scenes with
 * Views, and then makes the offscreen view and the quad that draw in turns. Each graphics setting
 * goes through all six scenes and keeps its worst medians, while the quad's medians are gathered
 * across the settings for the overall floor.
 */
#include "table_drawing.h"

#include <QGuiApplication>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLTexture>
#include <QOpenGLTextureBlitter>
#include <QRandomGenerator>

#include "platform/desktop/render/offscreen_view.h"
#include "support/table/headless_table.h"

namespace piecemeal {
namespace {

constexpr QSize VIEW{1280, 720};
constexpr glm::ivec2 GRID{67, 30};
constexpr int PIXELS_PER_PIECE = 30;
constexpr int SAMPLES = 41;

// Qt reads these variables while the QGuiApplication is constructed, so this must run before that.
void ChoosePlatform() {
  if (!qEnvironmentVariableIsEmpty("DISPLAY")) {
    qputenv("QT_QPA_PLATFORM", "xcb");
    return;
  }
  qputenv("QT_QPA_PLATFORM", "eglfs");
  qputenv("EGL_PLATFORM", "surfaceless");
  // That platform would otherwise take over the machine's screen and keyboard.
  qputenv("QT_QPA_EGLFS_INTEGRATION", "none");
  qputenv("QT_QPA_EGLFS_FB", "/dev/null");
  qputenv("QT_QPA_EGLFS_DISABLE_INPUT", "1");
  qputenv("QT_QPA_ENABLE_TERMINAL_KEYBOARD", "1");
  qputenv("QT_QPA_PRESERVE_CONSOLE_STATE", "1");
}

/// The loose piece with the most others around it.
glm::vec2 BusiestSpot(const Scene& _scene) {
  // The scene must hold at least one piece. Each piece also counts itself, which adds one to every
  // count and so does not change the winner; on a tie the first one wins.
  constexpr float AROUND = 0.1F;
  const auto crowd = [&](const ScenePiece& _piece) {
    return std::ranges::count_if(_scene.pieces, [&](const ScenePiece& _other) {
      return glm::distance(_piece.position, _other.position) < AROUND;
    });
  };
  return std::ranges::max(_scene.pieces, {}, crowd).position;
}

std::vector<Scene> Views(const QImage& _picture) {
  HeadlessTable table;
  table.Build(GRID, 1, _picture);
  table.RunFor(1);
  const float defaultZoom = table.camera.ZoomDistance();

  std::vector<Scene> views;
  const auto look = [&](glm::vec2 _nearestSpot) {
    // Clamping 0 gives the nearest distance that the camera allows. Only this zoom looks at the
    // given spot; the other two look at the origin.
    const std::pair<float, glm::vec2> ZOOMS[] = {{table.camera.ClampZoomDistance(0), _nearestSpot},
                                                 {defaultZoom, {}},
                                                 {TableCamera::MAX_CAMERA_ZOOM_DIST, {}}};
    for (const auto& [distance, spot] : ZOOMS) {
      table.camera.ZoomTo(distance);
      table.camera.PositionCamera({spot, 0});
      // The scene is copied only after the table has run on, so that the copy follows the camera's
      // move.
      table.RunFor(1);
      views.push_back(table.app.scene);
    }
  };
  // The spot is sought before any piece is placed here. The second round, with just over half the
  // rows placed, looks at the origin at all three zooms.
  look(BusiestSpot(table.app.scene));
  for (Piece* piece : table.grid.Pieces()) {
    if (piece->place.y <= GRID.y / 2) table.board.PlacePiece(*piece);
  }
  look({});
  return views;
}

}  // namespace

QImage NoisePicture() {
  QImage picture(GRID.x * PIXELS_PER_PIECE, GRID.y * PIXELS_PER_PIECE, QImage::Format_RGBX8888);
  // The fixed seed gives the same picture on every run. At four bytes a pixel the rows have no
  // padding, so the 2010 by 900 pixels are exactly 1,809,000 words to fill.
  QRandomGenerator(1).fillRange(reinterpret_cast<quint32*>(picture.bits()),
                                picture.sizeInBytes() / 4);
  return picture;
}

FloorQuad::FloorQuad(const QImage& _picture) : texture(_picture) {
  // The picture of 2010 by 900 shrinks onto a view of 1280 by 720, so the minifying filter, which
  // blends two mipmap levels, is the one at work.
  texture.setMinMagFilters(QOpenGLTexture::LinearMipMapLinear, QOpenGLTexture::Linear);
  texture.setWrapMode(QOpenGLTexture::ClampToEdge);
  blitter.create();
}

void FloorQuad::Draw() {
  QOpenGLFunctions& gl = *QOpenGLContext::currentContext()->functions();
  // The table is drawn in turn with this quad, so the state that the quad depends on is set on
  // each call.
  gl.glDisable(GL_BLEND);
  gl.glActiveTexture(GL_TEXTURE0);
  blitter.bind();
  // An identity matrix stretches the quad over the whole viewport.
  blitter.blit(texture.textureId(), QMatrix4x4(), QOpenGLTextureBlitter::OriginTopLeft);
  blitter.release();
}

DrawingFigures MeasureTableDrawing(int& _argc, char** _argv) {
  ChoosePlatform();
  const QGuiApplication application(_argc, _argv);
  const QImage picture = NoisePicture();
  const std::vector<Scene> views = Views(picture);
  OffscreenView view(VIEW);
  FloorQuad floorQuad(picture);

  DrawingFigures result;
  std::vector<double> floors;
  const auto measure = [&](const std::string& _name, const std::function<void(Scene&)>& _prepare) {
    double worstTime = 0;
    double worstRatio = 0;
    // A copy for each setting, so that neither the prepared settings nor the camera's shifts reach
    // the next one.
    for (Scene scene : views) {
      _prepare(scene);
      // Turn about, so that whatever else the machine is doing weighs on both alike.
      std::vector<double> times;
      std::vector<double> floorTimes;
      // The camera's step grows with its z: at 2 it moves 2 / 1280, about 0.0016, a sample, or
      // 0.064 over all 41.
      for (int sample = 0; sample < SAMPLES; ++sample) {
        // A camera at rest would spare the motion blur its work.
        scene.camera.position.x += scene.camera.position.z / static_cast<float>(VIEW.width());
        times.push_back(Milliseconds([&] { view.Draw(scene); }));
        floorTimes.push_back(Milliseconds([&] {
          floorQuad.Draw();
          // Without this the clock would stop once the commands were issued, not when the quad was
          // drawn.
          QOpenGLContext::currentContext()->functions()->glFinish();
        }));
      }
      floors.push_back(Median(floorTimes));
      worstTime = std::max(worstTime, Median(times));
      // Each scene is divided by its own floor, so the two worst values may come from different
      // scenes: 6 ms over 1.5 and 5 ms over 1 report 6 ms and a ratio of 5.
      worstRatio = std::max(worstRatio, Median(times) / floors.back());
    }
    result.figures.emplace_back(_name + "_ms", worstTime);
    result.figures.emplace_back(_name + "_over_floor", worstRatio);
  };

  for (const bool simple : {true, false}) {
    measure(simple ? "draw_simple" : "draw_mesh", [&](Scene& _scene) {
      _scene.simplePieces = simple;
      // Replaces the whole struct, so the fields not named here return to their defaults.
      _scene.graphics = {.qualityLevel = 0};
    });
  }
  measure("draw_all_effects", [](Scene& _scene) {
    GraphicsSettings& graphics = _scene.graphics;
    _scene.simplePieces = false;
    graphics.qualityLevel = GraphicsSettings::HIGHEST_QUALITY_LEVEL;
    graphics.ambientOcclusion = graphics.depthOfField = graphics.postProcessLayer =
        graphics.motionBlur = graphics.vignette = true;
  });

  // Three settings over six scenes give 18 medians, and this is the median of those.
  result.floorMilliseconds = Median(floors);
  result.figures.emplace(result.figures.begin(), "floor_ms", result.floorMilliseconds);
  return result;
}

}  // namespace piecemeal

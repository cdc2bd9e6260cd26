#include <functional>

#include <gtest/gtest.h>

#include "platform/desktop/render/offscreen_view.h"
#include "solved_scene.h"

namespace piecemeal {
namespace {

constexpr QSize VIEW{640, 480};

/// The pixels of `_area` that differ clearly.
int Differences(const QImage& _a, const QImage& _b, QRect _area = QRect({}, VIEW)) {
  int count = 0;
  for (int y = _area.top(); y <= _area.bottom(); ++y) {
    const auto* rowA = reinterpret_cast<const QRgb*>(_a.constScanLine(y));
    const auto* rowB = reinterpret_cast<const QRgb*>(_b.constScanLine(y));
    for (int x = _area.left(); x <= _area.right(); ++x) {
      const QRgb a = rowA[x];
      const QRgb b = rowB[x];
      count += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                   std::abs(qBlue(a) - qBlue(b)) >
               12;
    }
  }
  return count;
}

QImage PlainPicture(QColor _color) {
  QImage picture(8, 8, QImage::Format_RGB32);
  picture.fill(_color);
  return picture;
}

class Renderer : public testing::Test {
 protected:
  /// The second picture, which no earlier camera can have smeared.
  QImage Still(const Scene& _scene) {
    view.Draw(_scene);
    return view.Capture(_scene);
  }

  OffscreenView view{VIEW};
};

TEST_F(Renderer, ASolvedTableShowsThePhotographUnmirroredAndWithoutGaps) {
  const struct {
    int columns, rows, quality;
    bool simple, antiAliasing;
    float tilt;
  } CASES[] = {
      {4, 3, 2, false, true, 0},   {4, 3, 0, true, true, 0},    {12, 8, 0, false, true, -35},
      {12, 8, 1, false, false, 0}, {67, 30, 0, false, true, 0}, {80, 25, 0, true, true, -20},
  };
  for (const auto& [columns, rows, quality, simple, antiAliasing, tilt] : CASES) {
    SCOPED_TRACE(testing::Message() << columns << " columns at quality " << quality);
    Scene scene = SolvedScene(columns, rows);
    scene.simplePieces = simple;
    scene.graphics = {.qualityLevel = quality, .antiAliasing = antiAliasing};
    scene.camera.tilt = tilt;
    scene.camera.position = scene.camera.Forward() * -2.2F;
    const QImage shown = Still(scene);
    scene.board.color = {1, 1, 1};
    const QImage onAnotherMat = Still(scene);

    const auto pixelAt = [&](glm::vec2 _share) {
      return PixelOf(
          scene, {scene.board.size * (0.5F - _share), scene.board.level + scene.pieceThickness});
    };
    const QRect inside(pixelAt({0.01F, 0.01F}),
                       QPoint(pixelAt({0.99F, 0.01F}).x(), pixelAt({0.99F, 0.99F}).y()));
    EXPECT_EQ(Differences(shown, onAnotherMat, inside), 0);

    for (const glm::ivec2 cell :
         {glm::ivec2(0, 0), {columns - 1, 0}, {1, rows - 1}, {columns / 2, rows / 2}}) {
      const glm::vec2 share = (glm::vec2(cell) + 0.5F) / glm::vec2(scene.grid);
      const QRgb color = shown.pixel(pixelAt(share));
      EXPECT_NEAR(qRed(color), share.x * 255, 14);
      EXPECT_NEAR(qGreen(color), share.y * 255, 14);
    }
  }
}

TEST_F(Renderer, ATurnedPieceIsDrawnWhereItCanBePicked) {
  for (const bool simple : {false, true}) {
    Scene scene = SolvedScene(4, 3);
    scene.simplePieces = simple;
    scene.picture = PlainPicture(Qt::green);
    scene.pieces = {scene.pieces[5]};
    ScenePiece& piece = scene.pieces[0];
    piece.position = {0.1F, 0.3F, 0.1F};
    piece.angle = 30;
    const QImage shown = Still(scene);

    const glm::vec3 across = glm::vec3(-std::sqrt(0.75F), -0.5F, 0) / 2.0F;
    const glm::vec3 down = glm::vec3(0.5F, -std::sqrt(0.75F), 0) / 2.0F;
    for (float y = -0.4F; y < 1.4F; y += 0.05F) {
      for (float x = -0.4F; x < 1.4F; x += 0.05F) {
        const bool inside = PieceContains(piece.shape, {x, y});
        const auto differs = [&](glm::vec2 _step) {
          return PieceContains(piece.shape, glm::vec2(x, y) + _step * 0.03F) != inside;
        };
        if (differs({1, 0}) || differs({-1, 0}) || differs({0, 1}) || differs({0, -1})) continue;
        const QRgb color = shown.pixel(PixelOf(
            scene, piece.position + across * x + down * y + glm::vec3(0, 0, scene.pieceThickness)));
        ASSERT_EQ(qGreen(color) > qRed(color) + 80, inside) << x << ", " << y;
      }
    }
  }
}

TEST_F(Renderer, TheHigherOfTwoThingsIsTheOneSeen) {
  Scene scene = SolvedScene(4, 3);
  scene.boxFaces.top = PlainPicture(Qt::cyan);
  const auto middle = [&] { return Still(scene).pixelColor(330, 240); };
  ScenePiece& topLeft = scene.pieces[0];

  topLeft.position = {0.25F, 0.25F, 0.09F};
  EXPECT_LT(middle().red(), 60);
  scene.box = {.position = {0, 0, scene.board.level}};
  EXPECT_EQ(middle(), QColor(Qt::cyan));
  topLeft.position.z = scene.board.level + SceneBox::SIZE.z;
  EXPECT_EQ(middle().blue(), 0);
  scene.finishedImage = {.size = scene.board.size, .level = 0.3F};
  EXPECT_NEAR(middle().red(), 130, 6);
}

TEST_F(Renderer, ALiftedPieceThrowsItsShadowDownAndToTheRightAtEveryQuality) {
  for (int quality = 0; quality <= GraphicsSettings::HIGHEST_QUALITY_LEVEL; ++quality) {
    for (const auto projection : {ShadowProjection::STABLE_FIT, ShadowProjection::CLOSE_FIT}) {
      for (const bool overPieces : {false, true}) {
        Scene scene = SolvedScene(8, 6);
        scene.picture = PlainPicture(Qt::white);
        scene.graphics = {.qualityLevel = quality, .shadowProjection = projection};
        ScenePiece lifted = scene.pieces.back();
        scene.pieces.resize(overPieces ? scene.pieces.size() - 1 : 0);
        const QImage before = Still(scene);
        lifted.position = {0.125F, 0.125F, scene.board.level + 3 * scene.pieceThickness};
        scene.pieces.push_back(lifted);
        const QImage after = Still(scene);

        const auto light = [&](glm::vec2 _point) {
          const QPoint pixel = PixelOf(scene, {_point, scene.board.level});
          return qBlue(after.pixel(pixel)) / static_cast<double>(qBlue(before.pixel(pixel)));
        };
        SCOPED_TRACE(testing::Message()
                     << "quality " << quality << (overPieces ? " over pieces" : ""));
        EXPECT_LT(light({-0.06F, -0.145F}), 0.75);
        EXPECT_GT(light({0.09F, 0.165F}), 0.97);
      }
    }
  }
}

TEST_F(Renderer, OnlyStableShadowsKeepTheirEdgesWhileTheCameraPans) {
  constexpr int PAN_PIXELS = 3;
  for (const auto projection : {ShadowProjection::STABLE_FIT, ShadowProjection::CLOSE_FIT}) {
    Scene scene = SolvedScene(67, 30);
    scene.board.color = {1, 1, 1};
    scene.board.level = scene.tableLevel;
    scene.graphics = {.qualityLevel = 1, .shadowProjection = projection};
    // Without height the pieces pan exactly as the mat does, and only their shadows can differ.
    scene.pieceThickness = 1e-6F;
    std::erase_if(scene.pieces, [](const ScenePiece& _piece) {
      return _piece.column % 3 != 0 || _piece.row % 3 != 0;
    });
    for (ScenePiece& piece : scene.pieces) piece.position.z = scene.tableLevel;

    const QImage before = Still(scene);
    scene.camera.position.x +=
        scene.camera.ScreenPointToRay({320 + PAN_PIXELS, 240}).AtHeight(scene.tableLevel)->x;
    const QImage after = Still(scene).copy(QRect({-PAN_PIXELS, 0}, VIEW));
    const int crawled = Differences(before, after, QRect(100, 100, 440, 280));
    EXPECT_EQ(crawled > 100, projection == ShadowProjection::CLOSE_FIT) << crawled;
  }
}

TEST_F(Renderer, EverySwitchAndEveryPropChangesThePicture) {
  Scene base = SolvedScene(8, 6);
  base.pieces.resize(20);
  for (std::size_t i = 0; i < base.pieces.size(); i += 2) base.pieces[i].position.y -= 0.7F;
  base.board.color = {1, 1, 1};
  base.camera.tilt = -35;
  base.camera.position = base.camera.Forward() * -1.4F;
  base.graphics = {.qualityLevel = 1,
                   .ambientOcclusion = true,
                   .depthOfField = true,
                   .focusDistance = 1.35F,
                   .postProcessLayer = true,
                   .vignette = true};

  const std::pair<const char*, std::function<void(Scene&)>> CHANGES[] = {
      {"depth of field", [](Scene& _s) { _s.graphics.depthOfField = false; }},
      {"focus", [](Scene& _s) { _s.graphics.focusDistance = 2; }},
      {"vignette", [](Scene& _s) { _s.graphics.vignette = false; }},
      {"layer", [](Scene& _s) { _s.graphics.postProcessLayer = false; }},
      {"occlusion", [](Scene& _s) { _s.graphics.ambientOcclusion = false; }},
      {"anti-aliasing", [](Scene& _s) { _s.graphics.antiAliasing = false; }},
      {"lower quality", [](Scene& _s) { _s.graphics.qualityLevel = 0; }},
      {"higher quality", [](Scene& _s) { _s.graphics.qualityLevel = 2; }},
      {"projection", [](Scene& _s) { _s.graphics.shadowProjection = ShadowProjection::CLOSE_FIT; }},
      {"shadow distance", [](Scene& _s) { _s.graphics.shadowDistance = 0.2F; }},
      {"simple pieces", [](Scene& _s) { _s.simplePieces = true; }},
      {"selection", [](Scene& _s) { _s.pieces[18].selected = true; }},
      {"tiling", [](Scene& _s) { _s.tableTiling *= 2; }},
      {"marker", [](Scene& _s) { _s.markers = {{.position = {0, 0, 0.09F}}}; }},
      {"label", [](Scene& _s) { _s.labels = {{.text = "Ada"}}; }},
      {"selection box", [](Scene& _s) { _s.selectionBox = {{10, 10}, {90, 60}}; }},
      {"another picture", [](Scene& _s) { _s.picture = _s.picture.mirrored(); }},
      {"no picture", [](Scene& _s) { _s.picture = {}; }},
  };
  const QImage before = Still(base);
  for (const auto& [name, change] : CHANGES) {
    Scene scene = base;
    change(scene);
    EXPECT_GT(Differences(Still(scene), before), 30) << name;
    EXPECT_EQ(Differences(Still(base), before), 0) << name << " left something behind";
  }
}

TEST_F(Renderer, MotionBlurSmearsOnlyWhileTheCameraMoves) {
  for (const bool motionBlur : {true, false}) {
    Scene scene = SolvedScene(8, 6);
    scene.graphics = {.postProcessLayer = true, .motionBlur = motionBlur, .vignette = true};
    Still(scene);
    scene.camera.position.x += 0.1F;
    const QImage moving = view.Capture(scene);
    EXPECT_EQ(Differences(moving, view.Capture(scene)) > 1000, motionBlur);
  }
}

// Below a pixel, each of the smear's look-ups would land in the pixel itself.
TEST_F(Renderer, AMotionOfLessThanAPixelLeavesThePictureAsItWas) {
  Scene scene = SolvedScene(8, 6);
  scene.graphics = {.postProcessLayer = true, .motionBlur = true, .vignette = true};
  const QImage still = Still(scene);
  // Moving by a millionth leaves the table itself where it was.
  scene.camera.position.x += 1e-6F;
  EXPECT_EQ(Differences(view.Capture(scene), still), 0);
  scene.graphics.vignette = false;
  EXPECT_GT(Differences(Still(scene), still), 1000);
}

TEST_F(Renderer, TheLensLeavesATableSeenFromAboveSharpAtTheNearestZoom) {
  Scene scene = SolvedScene(67, 30);
  scene.camera.position.z = 0.18F;
  const QImage plain = Still(scene);
  scene.graphics.depthOfField = true;
  scene.graphics.focusDistance = 0.18F - scene.board.level + 0.02F;
  EXPECT_EQ(Differences(Still(scene), plain), 0);
}

TEST_F(Renderer, ALoosePieceOnTheMatStandsOutFromThePlacedOnesAtEveryQuality) {
  for (int level = 0; level <= GraphicsSettings::HIGHEST_QUALITY_LEVEL; ++level) {
    Scene scene = SolvedScene(8, 6);
    scene.graphics.qualityLevel = level;
    const QImage solved = Still(scene);
    scene.pieces[27].placed = false;
    const QImage loose = Still(scene);
    // Its walls and its shadow show around its outline, and nowhere far from it.
    const glm::vec3 middle = scene.pieces[27].position - glm::vec3(0.125F, 0.125F, 0);
    const QPoint centre = PixelOf(scene, middle);
    EXPECT_GT(Differences(loose, solved, QRect(centre - QPoint(60, 60), QSize(120, 120))), 300)
        << level;
    EXPECT_EQ(Differences(loose, solved, QRect({0, 0}, QSize(VIEW.width(), 100))), 0) << level;
  }
}

// The shadows of the pieces that lie still are drawn once and kept, and only those of the pieces
// that move are drawn again; and while only a few pieces move, the picture is drawn again only
// around them. What a dragged piece leaves behind, its shadow, its shades or the pieces that it
// covered, must be gone, at every quality and through the lens. The qualities follow each other in
// one view, as when the app changes its quality during play.
TEST_F(Renderer, ADraggedPieceLeavesNothingBehindWhereItWas) {
  const struct {
    const char* name;
    GraphicsSettings graphics;
    bool simple;
    float tilt;
  } CASES[] = {
      {"default", {}, false, 0},
      {"painted shadows", {.qualityLevel = 0}, false, 0},
      {"occlusion", {.qualityLevel = 1, .ambientOcclusion = true}, false, 0},
      {"simple pieces", {.qualityLevel = 0}, true, 0},
      {"focus", {.depthOfField = true, .focusDistance = 1.2F, .focalLength = 0.2F}, false, -35},
      // All is sharp until the piece is lifted out of focus.
      {"focus lost", {.depthOfField = true, .focusDistance = 1.66F, .focalLength = 0.2F}, false, 0},
  };
  for (const auto& [name, graphics, simple, tilt] : CASES) {
    SCOPED_TRACE(name);
    Scene scene = SolvedScene(32, 24);
    scene.graphics = graphics;
    scene.simplePieces = simple;
    scene.camera.tilt = tilt;
    scene.camera.position = scene.camera.Forward() * -1.6F;
    std::erase_if(scene.pieces,
                  [](const ScenePiece& _piece) { return (_piece.column + _piece.row) % 7 == 0; });
    // Some lie loose, on the mat and beside it.
    for (std::size_t i = 0; i < scene.pieces.size(); i += 37) {
      scene.pieces[i].placed = false;
      scene.pieces[i].position += glm::vec3(0.02F * static_cast<float>(i % 5), 0.5F, 0);
    }
    ScenePiece& dragged = scene.pieces[300];
    for (int frame = 0; frame < 24; ++frame) view.Draw(scene);

    // Lifted off its place first, which the kept shadows held, and then carried across the table,
    // while a marker fades in and moves.
    const glm::vec3 start = dragged.position;
    for (int frame = 0; frame < 6; ++frame) {
      const auto step = static_cast<float>(frame);
      dragged.position = start + glm::vec3(0.04F * step, 0.03F, 0.1F);
      scene.markers = {{.position = {0.3F - 0.02F * step, 0.1F, 0.06F}, .alpha = 0.2F * step}};
      view.Draw(scene);
    }
    const QImage carried = view.Capture(scene);
    OffscreenView fresh(VIEW);
    EXPECT_EQ(carried, fresh.Capture(scene));

    // Put back, where it joins its neighbours again, and the marker gone.
    dragged.position = start;
    scene.markers.clear();
    view.Draw(scene);
    EXPECT_EQ(view.Capture(scene), fresh.Capture(scene));
  }
}

// The lamp's map stays put while the view pans within it, and the kept shadows with it; where the
// view leaves the map, both are drawn afresh.
TEST_F(Renderer, KeptShadowsStayRightWhileTheViewPansAwayAndBack) {
  constexpr int PAN_FRAMES = 10;
  constexpr float PAN_STEP = 0.02F;
  Scene scene = SolvedScene(32, 24);
  scene.picture = PlainPicture(Qt::white);
  scene.board.color = {1, 1, 1};
  std::erase_if(scene.pieces,
                [](const ScenePiece& _piece) { return (_piece.column + _piece.row) % 2 != 0; });
  // A fresh renderer centres the map, which rounds the lookups a little differently.
  const auto clearDifferencesFromAFreshView = [&] {
    OffscreenView fresh(VIEW);
    return Differences(view.Capture(scene), fresh.Capture(scene));
  };
  for (int frame = 0; frame < 24; ++frame) view.Draw(scene);
  std::vector<ScenePiece*> seenAtFirst;
  for (ScenePiece& piece : scene.pieces) {
    if (QRect({}, VIEW).contains(PixelOf(scene, piece.position))) seenAtFirst.push_back(&piece);
  }

  // A piece is carried along while the view pans far enough to leave the pieces at one side behind.
  ScenePiece& carried = scene.pieces[200];
  const glm::vec3 start = carried.position;
  const auto pan = [&](float _step) {
    for (int frame = 0; frame < PAN_FRAMES; ++frame) {
      scene.camera.position.x += _step;
      carried.position += glm::vec3(_step, 0.004F, 0);
      carried.position.z = start.z + 4 * scene.pieceThickness;
      view.Draw(scene);
    }
  };
  pan(PAN_STEP);
  EXPECT_EQ(clearDifferencesFromAFreshView(), 0);

  // The last of those seen at first is taken away while out of view, and must leave no shadow.
  (*std::ranges::min_element(seenAtFirst, {}, [&](const ScenePiece* _piece) {
    return _piece->position.x;
  }))->position.y += 10;
  pan(-PAN_STEP);
  EXPECT_EQ(clearDifferencesFromAFreshView(), 0);

  // From closer by, the map covers only part of the table, and the view goes well past its edge.
  scene.camera.position.z /= 2;
  for (int frame = 0; frame < 24; ++frame) view.Draw(scene);
  pan(-4 * PAN_STEP);
  EXPECT_EQ(clearDifferencesFromAFreshView(), 0);
}

// What the pieces lying still keep from the table, the lamp's light and the room's, is drawn once
// and kept, and looks as when it is painted afresh: from the first frame that keeps it, from a
// tilted camera, over loose pieces, which lie a little above the mat, and while one slides.
TEST_F(Renderer, KeptShadowsAndShadeLookAsPaintedWhileAPieceSlidesAndComesBack) {
  for (const bool occlusion : {false, true}) {
    SCOPED_TRACE(occlusion ? "with occlusion" : "without occlusion");
    Scene scene = SolvedScene(32, 24);
    scene.picture = PlainPicture(Qt::white);
    scene.board.color = {1, 1, 1};
    scene.graphics.ambientOcclusion = occlusion;
    scene.camera.tilt = -30;
    scene.camera.position = scene.camera.Forward() * -1.8F;
    std::erase_if(scene.pieces,
                  [](const ScenePiece& _piece) { return (_piece.column + _piece.row) % 2 != 0; });
    for (ScenePiece& piece : scene.pieces) piece.placed = false;
    OffscreenView kept(VIEW);
    const auto clearDifferencesFromAFreshView = [&] {
      OffscreenView fresh(VIEW);
      return Differences(kept.Capture(scene), fresh.Capture(scene));
    };
    for (int frame = 0; frame < 24; ++frame) kept.Draw(scene);
    EXPECT_EQ(clearDifferencesFromAFreshView(), 0);

    ScenePiece& slid = scene.pieces[200];
    const glm::vec3 start = slid.position;
    for (int frame = 1; frame <= 6; ++frame) {
      slid.position = start + glm::vec3(0.02F * static_cast<float>(frame), 0, 0);
      kept.Draw(scene);
    }
    EXPECT_EQ(clearDifferencesFromAFreshView(), 0);
    slid.position = start;
    for (int frame = 0; frame < 24; ++frame) kept.Draw(scene);
    EXPECT_EQ(clearDifferencesFromAFreshView(), 0);
  }
}

// Only the part of the picture that a moved piece reaches is drawn again, and what reaches into it
// from outside must still be drawn there: here, the shade or the painted shadow of a piece lying
// beside it, one of them lifted onto the other.
TEST_F(Renderer, APieceBesideTheRedrawnPartStillShadesIt) {
  const struct {
    const char* name;
    GraphicsSettings graphics;
    float tilt;
    float lift;
  } CASES[] = {
      {"shade", {.qualityLevel = 1, .ambientOcclusion = true}, 0, 0},
      {"painted shadow", {.qualityLevel = 0}, -30, 0.05F},
  };
  for (const auto& [name, graphics, tilt, lift] : CASES) {
    SCOPED_TRACE(name);
    Scene scene = SolvedScene(8, 6);
    scene.graphics = graphics;
    scene.camera.tilt = tilt;
    scene.camera.position = scene.camera.Forward() * -1.6F;
    const float cell = scene.board.size.x / static_cast<float>(scene.grid.x);
    ScenePiece resting = scene.pieces[9];
    ScenePiece moved = scene.pieces[10];
    resting.placed = moved.placed = false;
    // The gap is wider than the margin around the moved piece that is drawn again, but not by as
    // much as what the resting piece draws around it reaches.
    resting.position = {-0.3F, 0.1F, scene.board.level + lift};
    moved.position = glm::vec3(resting.position.x + cell * 2.1F, 0.1F, scene.board.level);
    scene.pieces = {resting, moved};
    for (int frame = 0; frame < 24; ++frame) view.Draw(scene);

    scene.pieces[1].position.x += cell * 0.3F;
    view.Draw(scene);
    OffscreenView fresh(VIEW);
    EXPECT_EQ(view.Capture(scene), fresh.Capture(scene));
  }
}

// While the camera pans, looking straight down, the picture of the frame before is moved by whole
// pixels, and only what comes into view, and a slice of the rest in turn, is drawn. Without heights
// nothing slips, so after many such frames a smeared one must look as when the frame before was
// drawn whole; and once the camera stops, the picture must be as a fresh view draws it.
TEST_F(Renderer, APanningViewKeepsWhatStaysInViewAndComesToRestAsAFreshOne) {
  for (const bool flat : {true, false}) {
    SCOPED_TRACE(flat ? "flat" : "with heights");
    Scene scene = SolvedScene(32, 24);
    scene.graphics = {.postProcessLayer = true, .motionBlur = true, .vignette = true};
    std::erase_if(scene.pieces,
                  [](const ScenePiece& _piece) { return (_piece.column * _piece.row) % 5 == 0; });
    for (std::size_t i = 0; i < scene.pieces.size(); i += 23) scene.pieces[i].placed = false;
    if (flat) {
      scene.board.level = scene.tableLevel;
      scene.pieceThickness = 1e-6F;
      for (ScenePiece& piece : scene.pieces) piece.position.z = scene.tableLevel;
    }
    // Steps of whole pixels leave the camera that draws a frame where it is seen from.
    const float pixel = (scene.camera.ScreenPointToRay({1, 0}).AtHeight(scene.tableLevel)->x -
                         scene.camera.ScreenPointToRay({0, 0}).AtHeight(scene.tableLevel)->x) *
                        (flat ? 1.0F : 1.37F);
    // No edge lies on the boundary of two pixels, where rounding could move it to either.
    scene.camera.position += glm::vec3(0.37F, 0.21F, 0) * pixel;
    for (int frame = 0; frame < 24; ++frame) view.Draw(scene);
    for (const glm::vec2 step : {glm::vec2(9, 0), {0, -7}, {-6, 5}}) {
      SCOPED_TRACE(testing::Message() << step.x << ", " << step.y);
      for (int frame = 0; frame < 12; ++frame) {
        scene.camera.position += glm::vec3(step * pixel, 0);
        view.Draw(scene);
      }
      Scene next = scene;
      next.camera.position += glm::vec3(step * pixel, 0);
      OffscreenView fresh(VIEW);
      fresh.Draw(scene);
      // The smear's look-ups may round to the other of two pixels here and there.
      if (flat) {
        EXPECT_LT(Differences(view.Capture(next), fresh.Capture(next)),
                  VIEW.width() * VIEW.height() / 1000);
      }
      scene = next;
    }
    view.Draw(scene);
    OffscreenView fresh(VIEW);
    EXPECT_EQ(Differences(view.Capture(scene), fresh.Capture(scene)), 0);
  }
}

// A piece that is carried down past the lowest of a layer, as when it lands among others, leaves
// the rest of the layer as it was drawn: the layer keeps the level of the pieces that lie still.
TEST_F(Renderer, APieceCarriedIntoALayerLeavesTheRestOfItAsItWas) {
  for (int level = 0; level <= GraphicsSettings::HIGHEST_QUALITY_LEVEL; ++level) {
    SCOPED_TRACE(level);
    Scene scene = SolvedScene(8, 6);
    scene.graphics.qualityLevel = level;
    std::erase_if(scene.pieces, [](const ScenePiece& _piece) { return _piece.column > 4; });
    ScenePiece& carried = scene.pieces.front();
    carried.position += glm::vec3(-1.2F, 0, 0.2F * scene.pieceThickness);
    OffscreenView kept(VIEW);
    for (int frame = 0; frame < 24; ++frame) kept.Draw(scene);
    const QImage before = kept.Capture(scene);

    carried.position.z -= 0.45F * scene.pieceThickness;
    const QImage after = kept.Capture(scene);
    // The half of the view that holds all but the carried piece, which lies to the right.
    const QRect still(0, 0, VIEW.width() / 2, VIEW.height());
    EXPECT_EQ(Differences(before, after, still), 0);

    // Once it lies still, one more frame of the same scene puts the layer at its lowest piece, as
    // a fresh view draws it.
    EXPECT_TRUE(kept.IsSettling());
    OffscreenView fresh(VIEW);
    EXPECT_EQ(Differences(kept.Capture(scene), fresh.Capture(scene)), 0);
    EXPECT_FALSE(kept.IsSettling());
  }
}

TEST_F(Renderer, APieceWithoutAPositionIsLeftOut) {
  Scene scene = SolvedScene(4, 3);
  scene.pieces[5].position.z = std::numeric_limits<float>::quiet_NaN();
  const QImage withLostPiece = Still(scene);
  scene.pieces.erase(scene.pieces.begin() + 5);
  EXPECT_EQ(Differences(Still(scene), withLostPiece), 0);
}

}  // namespace
}  // namespace piecemeal

/*
 * Builds the physics and the table on it, and adds the page in Wire, when play exists.
 */
#include "app/features/scene_feature.h"

#include "app/features/play_feature.h"
#include "app/main_app.h"
#include "platform/desktop/physics/bullet_physics.h"
#include "play/page/puzzle_page.h"

namespace piecemeal {

SceneFeature::SceneFeature(Main& _main)
    : physics(MakeBulletPhysics()), table(_main.shell, *physics) {}

// PuzzlePage is a complete type here, which the unique_ptr needs to delete it.
SceneFeature::~SceneFeature() = default;

void SceneFeature::Wire(Main& _main) {
  page = std::make_unique<PuzzlePage>(_main.shell, table, *_main.play);
}

}  // namespace piecemeal

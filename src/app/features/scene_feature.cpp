#include "app/features/scene_feature.h"

#include "app/main_app.h"
#include "platform/desktop/physics/bullet_physics.h"

namespace piecemeal {

SceneFeature::SceneFeature(Main& _main)
    : physics(MakeBulletPhysics()), table(_main.shell, *physics) {}

void SceneFeature::Wire(Main&) {}

}  // namespace piecemeal

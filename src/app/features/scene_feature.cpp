#include "app/features/scene_feature.h"

#include "app/main_app.h"

namespace piecemeal {

SceneFeature::SceneFeature(Main&) {}

void SceneFeature::Wire(Main&) {}

void SceneFeature::Start() {}

void SceneFeature::Update() {}

}  // namespace piecemeal

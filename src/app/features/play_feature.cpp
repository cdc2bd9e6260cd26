#include "app/features/play_feature.h"

#include "app/main_app.h"

namespace piecemeal {

PlayFeature::PlayFeature(Main&) {}

void PlayFeature::Wire(Main&) {}

void PlayFeature::Update() {}

TaskHandle PlayFeature::Quit() { return {}; }

}  // namespace piecemeal

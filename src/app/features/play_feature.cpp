/*
 * Builds Play on the shell and the scene's table, which must already exist.
 */
#include "app/features/play_feature.h"

#include "app/features/scene_feature.h"
#include "app/main_app.h"

namespace piecemeal {

PlayFeature::PlayFeature(Main& _main) : Play(_main.shell, _main.scene->table) {}

}  // namespace piecemeal

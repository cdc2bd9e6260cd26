#include "app/features/workshops_feature.h"

#include "app/main_app.h"

namespace piecemeal {

WorkshopsFeature::WorkshopsFeature(Main&) {}

void WorkshopsFeature::Wire(Main&) {}

}  // namespace piecemeal

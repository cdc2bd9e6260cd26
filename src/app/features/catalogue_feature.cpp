#include "app/features/catalogue_feature.h"

#include "app/main_app.h"

namespace piecemeal {

CatalogueFeature::CatalogueFeature(Main&) {}

void CatalogueFeature::Wire(Main&) {}

}  // namespace piecemeal

#include "app/features/accounts_feature.h"

#include "app/main_app.h"

namespace piecemeal {

AccountsFeature::AccountsFeature(Main&) {}

void AccountsFeature::Wire(Main&) {}

void AccountsFeature::Start() {}

}  // namespace piecemeal

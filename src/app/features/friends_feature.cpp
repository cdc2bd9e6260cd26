#include "app/features/friends_feature.h"

#include "app/main_app.h"

namespace piecemeal {

FriendsFeature::FriendsFeature(Main&) {}

void FriendsFeature::Wire(Main&) {}

}  // namespace piecemeal

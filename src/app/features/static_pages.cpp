#include "app/features/static_pages.h"

#include "app/main_app.h"

namespace piecemeal {

StaticPages::StaticPages(Main&) {}

}  // namespace piecemeal

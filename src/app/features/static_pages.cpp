/*
 * Builds three pages that need nothing but the shell.
 */
#include "app/features/static_pages.h"

#include "app/main_app.h"

namespace piecemeal {

StaticPages::StaticPages(Main& _main)
    : helpPage(_main.shell), aboutUsPage(_main.shell), contactUsPage(_main.shell) {}

}  // namespace piecemeal

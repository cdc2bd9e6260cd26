#pragma once

#include "shell/pages/about_us_page.h"
#include "shell/pages/contact_us_page.h"
#include "shell/pages/help_page.h"

namespace piecemeal {

class Main;

/// The help, about and contact pages.
struct StaticPages {
  explicit StaticPages(Main& _main);

  HelpPage helpPage;
  AboutUsPage aboutUsPage;
  ContactUsPage contactUsPage;
};

}  // namespace piecemeal

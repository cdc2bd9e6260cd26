#pragma once

namespace piecemeal {

class Main;

/// The help, about and contact pages.
struct StaticPages {
  explicit StaticPages(Main& _main);
};

}  // namespace piecemeal

#pragma once

#include "catalogue/custom_puzzles_page.h"
#include "catalogue/happy_hour_page.h"
#include "catalogue/library_page.h"
#include "catalogue/my_puzzles_page.h"
#include "catalogue/open_puzzles_page.h"
#include "catalogue/qor_main_page.h"
#include "catalogue/start_page.h"

namespace piecemeal {

class Main;

/// The pages on which a puzzle is chosen.
struct CatalogueFeature {
  explicit CatalogueFeature(Main& _main);

  /// Connects the news and the events to this feature, once all features exist.
  void Wire(Main& _main);

  QorMainPage homePage;
  LibraryPage libraryPage;
  StartPage startPage;
  MyPuzzlesPage myPuzzlesPage;
  OpenPuzzlesPage openPuzzlesPage;
  HappyHourPage happyHourPage;
  CustomPuzzlesPage customPuzzlesPage;
};

}  // namespace piecemeal

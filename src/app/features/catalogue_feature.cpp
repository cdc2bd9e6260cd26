/*
 * Builds the pages for choosing a puzzle and connects them in both directions. Inward, news, shell
 * state and one named event refresh the pages. Outward, the pages' requests to start or join a
 * puzzle go to the entry flows of play. The constructor takes only the shell from `_main`, but
 * Wire reads `_main.play`, so play has to exist by then.
 */
#include "app/features/catalogue_feature.h"

#include "app/features/play_feature.h"
#include "app/main_app.h"
#include "link/handle_input_events.h"
#include "shell/language.h"
#include "shell/news.h"
#include "shell/state/invitation_inbox.h"

namespace piecemeal {

CatalogueFeature::CatalogueFeature(Main& _main)
    : homePage(_main.shell),
      libraryPage(_main.shell),
      startPage(_main.shell),
      myPuzzlesPage(_main.shell),
      openPuzzlesPage(_main.shell),
      happyHourPage(_main.shell),
      customPuzzlesPage(_main.shell) {}

void CatalogueFeature::Wire(Main& _main) {
  const Shell& shell = _main.shell;
  const News* news = &shell.news;

  // Four signals lead to the same Layout: connecting, an invitation coming, an invitation going,
  // and a change of language.
  QObject::connect(news, &News::connected, &homePage, &QorMainPage::Layout);
  QObject::connect(news, &News::displayUsername, &homePage, &QorMainPage::DisplayUsername);
  QObject::connect(&shell.invitations, &InvitationInbox::invitationAdded, &homePage,
                   &QorMainPage::Layout);
  QObject::connect(&shell.invitations, &InvitationInbox::invitationRemoved, &homePage,
                   &QorMainPage::Layout);
  QObject::connect(&shell.language, &Language::languageChanged, &homePage, &QorMainPage::Layout);

  QObject::connect(news, &News::startPageOpened, &startPage, &StartPage::Init);

  // A played or finished puzzle repopulates the page, while an updated or removed instance goes to
  // a slot for its entry.
  QObject::connect(news, &News::puzzlePlayed, &myPuzzlesPage, &MyPuzzlesPage::Populate);
  QObject::connect(news, &News::puzzleFinished, &myPuzzlesPage, &MyPuzzlesPage::Populate);
  QObject::connect(news, &News::instanceUpdated, &myPuzzlesPage,
                   &MyPuzzlesPage::UpdateInProgressEntry);
  QObject::connect(news, &News::instanceRemoved, &myPuzzlesPage, &MyPuzzlesPage::RemoveEntry);
  QObject::connect(&shell.language, &Language::languageChanged, &myPuzzlesPage,
                   &MyPuzzlesPage::LanguageChanged);

  QObject::connect(news, &News::openPuzzlesPageOpened, &openPuzzlesPage,
                   &OpenPuzzlesPage::Initialize);
  shell.events.On("player_counts", &openPuzzlesPage, &OpenPuzzlesPage::PlayerCountsEventReceived);

  // A pointer, so that the lambdas can copy it and don't depend on a local of Wire. Its target
  // outlives them, since the connections end with the pages and Main destroys play after the
  // catalogue.
  EntryFlows* entry = &_main.play->entry;
  // Spells the choice out as separate arguments, the size as width, then height: 20 by 15 becomes
  // {20, 15}.
  QObject::connect(&startPage, &StartPage::startRequested, [entry](const StartChoice& _choice) {
    entry->StartPuzzle(_choice.puzzleID, {_choice.size.width(), _choice.size.height()},
                       _choice.rotatePieces, _choice.allowAutoSort, _choice.showBox, _choice.open,
                       _choice.openFriendsPage);
  });
  QObject::connect(&homePage, &QorMainPage::puzzleCodeEntered,
                   [entry](const QString& _code) { entry->JoinPuzzleByCode(_code); });
  // One handler serves both pages. `connect` keeps its own copy, so this local may go out of
  // scope.
  const auto joinOpenPuzzle = [entry](int _instanceID) { entry->JoinOpenPuzzle(_instanceID); };
  QObject::connect(&openPuzzlesPage, &OpenPuzzlesPage::joinRequested, joinOpenPuzzle);
  QObject::connect(&happyHourPage, &HappyHourPage::joinRequested, joinOpenPuzzle);
}

}  // namespace piecemeal

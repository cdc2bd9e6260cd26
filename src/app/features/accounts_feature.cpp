/*
 * Builds the account pages around one shared AccountOperations and connects them to the rest of
 * the app. The constructor hands each part what it needs, and Wire then joins signals to slots.
 * Requests from the news go to the operations, whose results close the splash, and the closed
 * splash leads on to the terms.
 */
#include "app/features/accounts_feature.h"

#include "app/features/play_feature.h"
#include "app/features/scene_feature.h"
#include "app/main_app.h"
#include "shell/news.h"
#include "shell/screen_layout.h"
#include "shell/state/friend_list.h"

namespace piecemeal {

// Members are built in the order the struct declares them, so `operations` has to stay above the
// pages that take it. Play must already exist, since its session and saver are passed on here.
AccountsFeature::AccountsFeature(Main& _main)
    : operations(_main.shell, _main.play->session, _main.play->saver),
      logInPage(_main.shell, operations),
      createAccountPage(_main.shell, operations),
      changePasswordPage(_main.shell),
      resetPasswordPage(_main.shell),
      settingsPage(_main.shell, operations),
      splashScreen(_main.shell, operations),
      termsConditions(_main.shell, operations) {}

void AccountsFeature::Wire(Main& _main) {
  const Shell& shell = _main.shell;
  const News* news = &shell.news;

  QObject::connect(news, &News::changeUsernameRequested, &operations,
                   &AccountOperations::ChangeUsername);
  QObject::connect(news, &News::tutorialCompleted, &operations,
                   &AccountOperations::TutorialCompleted);

  QObject::connect(news, &News::connected, &settingsPage, &SettingsPage::Initialize);
  QObject::connect(news, &News::displayUsername, &settingsPage, &SettingsPage::UsernameChanged);
  // A newly created password runs the same Initialize as a new connection.
  QObject::connect(&createAccountPage, &CreateAccountPage::passwordCreated, &settingsPage,
                   &SettingsPage::Initialize);
  QObject::connect(&shell.friendList, &FriendList::friendAdded, &settingsPage,
                   &SettingsPage::FriendAdded);
  QObject::connect(&shell.friendList, &FriendList::friendRemoved, &settingsPage,
                   &SettingsPage::FriendRemoved);
  // The lambda looks the scene up when the signal fires. That works because Main declares the
  // scene before the accounts and so destroys it after this page.
  QObject::connect(&settingsPage, &SettingsPage::completionSoundChosen, &settingsPage,
                   [&_main] { _main.scene->table.jigsaw.PlayCompletionSound(); });

  QObject::connect(news, &News::displayUsername, &splashScreen, &SplashScreen::DisplayUsername);
  QObject::connect(news, &News::connectFailed, &splashScreen, &SplashScreen::ConnectFailed);
  QObject::connect(&shell.screen, &ScreenLayout::resolutionChanged, &splashScreen,
                   &SplashScreen::ResolutionChanged);
  QObject::connect(&operations, &AccountOperations::usernameAccepted, &splashScreen,
                   &SplashScreen::Close);
  QObject::connect(&operations, &AccountOperations::loggedIn, &splashScreen, &SplashScreen::Close);
  // Waits for `closed` rather than for a login or an accepted username, so that one connection
  // covers both ways of closing the splash.
  QObject::connect(&splashScreen, &SplashScreen::closed, &termsConditions,
                   &TermsConditions::OpenTermsAndConditionsIfAppropriate);
}

}  // namespace piecemeal

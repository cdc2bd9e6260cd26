/*
 * Builds the friends, join and statistics pages and connects them to events, news and play. The
 * constructor already takes play's `removal` and `entry`, so play must be built first. Named
 * events go to `friendEvents`, except the two about a target invitation, which the friends page
 * takes itself.
 */
#include "app/features/friends_feature.h"

#include "app/features/play_feature.h"
#include "app/main_app.h"
#include "link/handle_input_events.h"
#include "shell/news.h"

namespace piecemeal {

FriendsFeature::FriendsFeature(Main& _main)
    : friendEvents(_main.shell),
      friendsPage(_main.shell, _main.play->removal),
      joinPage(_main.shell, _main.play->entry),
      statsPage(_main.shell) {}

void FriendsFeature::Wire(Main& _main) {
  HandleInputEvents& events = _main.shell.events;
  events.On("add_friend", &friendEvents, &FriendEvents::AddFriendEventReceived);
  events.On("invitation_sent", &friendEvents, &FriendEvents::InvitationSentEventReceived);
  events.On("invitation_cancelled", &friendEvents, &FriendEvents::InvitationCancelledEventReceived);
  events.On("target_invitation_sent", &friendsPage,
            &FriendsPage::TargetInvitationSentEventReceived);
  events.On("target_invitation_cancelled", &friendsPage,
            &FriendsPage::TargetInvitationCancelledEventReceived);

  QObject::connect(&_main.shell.news, &News::removeFriendRequested, &friendEvents,
                   &FriendEvents::RemoveFriend);

  // Three signals end in the same Initialize, so the friends page is set up anew when a puzzle
  // opens, the roster changes or a player is removed.
  const Play& play = *_main.play;
  QObject::connect(&play.current, &CurrentPuzzle::Opened, &friendsPage, &FriendsPage::Initialize);
  QObject::connect(&play.roster, &Roster::Changed, &friendsPage, &FriendsPage::Initialize);
  QObject::connect(&play.removal, &PlayerRemoval::PlayerRemoved, &friendsPage,
                   &FriendsPage::Initialize);
}

}  // namespace piecemeal

/*
 * Builds the workshop parts and connects them to each other, to other features and to the events.
 * Requests and codes reach the membership, whose signals then tell the directory and the lobby.
 * Member lists take their own path: the event goes to the roster, and its `changed` signal goes on
 * to membership and lobby. Play and scene must exist before the constructor runs, and the
 * catalogue before Wire.
 */
#include "app/features/workshops_feature.h"

#include "app/features/catalogue_feature.h"
#include "app/features/play_feature.h"
#include "app/features/scene_feature.h"
#include "app/main_app.h"
#include "link/handle_input_events.h"
#include "shell/navigator.h"
#include "shell/news.h"

namespace piecemeal {

// The directory is given `membership`, which therefore has to stay declared above it.
WorkshopsFeature::WorkshopsFeature(Main& _main)
    : membership(_main.shell, *_main.play),
      roster(_main.shell, *_main.play),
      directory(_main.shell, membership),
      lobby(_main.shell, *_main.play, _main.scene->table.chatPanel) {}

void WorkshopsFeature::Wire(Main& _main) {
  using Membership = WorkshopMembership;
  const News* news = &_main.shell.news;
  QObject::connect(news, &News::enterWorkshopRequested, &membership, &Membership::EnterWorkshop);
  QObject::connect(news, &News::exitWorkshopRequested, &membership, &Membership::ExitWorkshop);
  // The signal names the page it is about, and only the workshop page counts here. With
  // `membership` as context, the connection ends when that object is destroyed.
  QObject::connect(&_main.shell.navigator, &Navigator::pageCutOut, &membership,
                   [this](PageId _page) {
                     if (_page == PageId::Workshop) membership.LeaveWorkshop();
                   });
  QObject::connect(&_main.catalogue->homePage, &QorMainPage::workshopCodeEntered, &membership,
                   &Membership::JoinWorkshopByCode);
  // Progress on this app's own table goes to ProgressHandler, while progress that arrives as an
  // event goes to PuzzleProgressEventReceived.
  QObject::connect(&_main.scene->table.jigsaw, &QorJigsaw::progressed, &lobby.rooms,
                   &BreakoutRooms::ProgressHandler);

  QObject::connect(&membership, &Membership::admitted, &directory, &WorkshopsPage::Remember);
  QObject::connect(&membership, &Membership::entered, &lobby, &WorkshopPage::Init);
  QObject::connect(&membership, &Membership::left, &lobby, &WorkshopPage::Clear);
  // Within one thread, slots run in the order they were connected, so the membership takes in the
  // new members before the lobby reacts.
  QObject::connect(&roster, &WorkshopRoster::changed, &membership, &Membership::MembersReceived);
  QObject::connect(&roster, &WorkshopRoster::changed, &lobby, &WorkshopPage::RosterChanged);
  QObject::connect(&lobby, &WorkshopPage::recordChanged, &directory,
                   &WorkshopsPage::UpdateWorkshopEntry);
  WireEvents(_main.shell.events);
}

// Events about the picture and the breakout rooms go straight to those parts of the lobby, while
// titles and messages go to the lobby itself.
void WorkshopsFeature::WireEvents(HandleInputEvents& _events) {
  _events.On("group_members", &roster, &WorkshopRoster::GroupMembersEventReceived);
  _events.On("workshop_change_title", &lobby, &WorkshopPage::ChangeTitleEventReceived);
  _events.On("workshop_message", &lobby, &WorkshopPage::MessageEventReceived);
  _events.On("workshop_set_cur_image_url", &lobby.lobbyPicture,
             &LobbyPicture::SetCurImageURLEventReceived);
  _events.On("workshop_set_breakout_puzzle", &lobby.rooms,
             &BreakoutRooms::SetBreakoutPuzzleEventReceived);
  _events.On("workshop_breakouts_open_or_close", &lobby.rooms,
             &BreakoutRooms::BreakoutsOpenOrCloseEventReceived);
  _events.On("workshop_puzzle_progress", &lobby.rooms, &BreakoutRooms::PuzzleProgressEventReceived);
}

}  // namespace piecemeal

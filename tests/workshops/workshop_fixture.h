#pragma once

#include <list>

#include "app/features/workshops_feature.h"
#include "records/registry.h"
#include "support/play/puzzle_player.h"

namespace piecemeal {

/// Somebody with a whole app, and short ways to its workshop pages.
struct Attendee : PuzzlePlayer {
  using PuzzlePlayer::PuzzlePlayer;

  int Id() const { return app.UserID(); }
  Shell& GetShell() const { return app.GetShell(); }
  WorkshopMembership& Membership() const { return app.App().workshops->membership; }
  WorkshopsPage& Directory() const { return app.App().workshops->directory; }
  WorkshopPage& Lobby() const { return app.App().workshops->lobby; }
  /// Null outside a workshop.
  const WorkshopRef& Workshop() const { return GetShell().current.workshop; }
  bool IsInLobby() const { return Workshop() && app.CurrentPage() == PageId::Workshop; }
  /// The names on the lobby's tags.
  QStringList Tags() const;
  QSize ShownPicture() const { return Lobby().lobbyPicture.Image().size(); }
};

/// One field of every row of a list.
template <class Row, class Field>
auto Column(const RowModel<Row>& _rows, Field _field) {
  std::vector<std::decay_t<std::invoke_result_t<Field, Row&>>> values;
  for (Row* row : _rows.Rows()) values.push_back(std::invoke(_field, *row));
  return values;
}

/// Ann in the lobby of a workshop that she has just created.
struct WorkshopTest : testing::Test, World {
  WorkshopTest();

  /// Launches an app that stays on the home page.
  Attendee& Arrive(const std::string& _name) { return attendees.emplace_back(*this, _name); }
  /// Launches an app, and joins the workshop by its code.
  Attendee& Admit(const std::string& _name);
  void AwaitLobby(const Attendee& _attendee);
  /// Leaves, and comes back by way of the web service's record.
  void ReEnter(const Attendee& _attendee);
  /// Long enough for a request, and then for the event that follows it.
  void Exchange() { RunFor(4 * FRAME); }

  /// Starts that many puzzles of 4 x 3 pieces as the host, who then re-enters to be offered them.
  std::vector<int> PrepareCandidates(int _count);
  /// The same, and makes breakouts of them.
  std::vector<int> PrepareBreakouts(int _count);

  /// Gives an address at which the apps launched so far find a picture of that size.
  QString Publish(const QString& _name, QSize _size);
  void AddPicture(const QString& _url);
  void UploadPicture(QSize _size);

  int puzzle = server.AddPuzzle("Harbour");
  std::list<Attendee> attendees;
  Attendee& host = Arrive("Ann");
  WorkshopPage& lobby = host.Lobby();
  BreakoutPlanner& planner = lobby.planner;
  PictureList& pictures = lobby.pictures;
  int workshopID = 0;
};

}  // namespace piecemeal

#pragma once

#include "workshops/directory/workshops_page.h"
#include "workshops/group/workshop_membership.h"
#include "workshops/group/workshop_roster.h"
#include "workshops/lobby/workshop_page.h"

namespace piecemeal {

class Main;

/// The workshop directory and lobby.
struct WorkshopsFeature {
  explicit WorkshopsFeature(Main& _main);

  /// Connects the news and the events to this feature, once all features exist.
  void Wire(Main& _main);

  WorkshopMembership membership;
  WorkshopRoster roster;
  WorkshopsPage directory;
  WorkshopPage lobby;

 private:
  void WireEvents(HandleInputEvents& _events);
};

}  // namespace piecemeal

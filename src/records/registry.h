#pragma once

#include <QString>
#include <map>
#include <vector>

#include "records/puzzle_info.h"
#include "records/puzzle_instance_info.h"
#include "records/workshop_info.h"

namespace piecemeal {

/// What the app has learnt from the web service about puzzles, instances, workshops and names.
/// Pages may sort the lists in place. Look-ups give null for an id that they don't know.
class Registry {
 public:
  /// Keeps one object for each id: a known puzzle takes the new values and stays in its list.
  PuzzleRef RecordPuzzleInfo(const PuzzleInfo& _puzzleInfo);
  PuzzleRef GetPuzzleInfo(int _puzzleID) const;

  /// Among the user's own instances; invitations are not searched.
  InstanceRef GetInstanceInfo(int _instanceID) const;

  /// Good until the list changes.
  WorkshopRecord* GetWorkshopRecord(int _workshopID);
  /// Reads a reply's "workshop", and adds those of its breakout instances that are not yet known.
  WorkshopRef ReadWorkshop(const Json& _json);

  /// "<unknown>" for a user whose name has not come up.
  QString GetUsername(int _userID) const;
  void ReadIntoUsernameMap(const Json& _username_map);

  /// Forgets everything but the names.
  void Clear();

  std::vector<PuzzleRef> public_puzzle_info_list;
  std::vector<PuzzleRef> custom_puzzle_info_list;
  std::vector<InstanceRef> puzzle_instance_list;
  std::vector<WorkshopRecord> workshop_record_list;
  std::map<int, QString> usernameMap;

 private:
  std::map<int, PuzzleRef> puzzle_info_table;
};

}  // namespace piecemeal

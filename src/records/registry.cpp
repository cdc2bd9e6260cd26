/*
 * Stores records as replies bring them in and answers look-ups by id. A new puzzle goes both into
 * the table by id and into one of two lists, which share the same object; instances and workshop
 * records have only their lists, searched from the front. A repeated puzzle is updated in place,
 * whereas a workshop reply leaves known instances as they were.
 */
#include "records/registry.h"

#include <algorithm>

#include "base/json.h"

namespace piecemeal {

PuzzleRef Registry::RecordPuzzleInfo(const PuzzleInfo& _puzzleInfo) {
  // A new id gets a null slot here, and the reference lets the record be stored in it without a
  // second search.
  PuzzleRef& record = puzzle_info_table[_puzzleInfo.id];
  if (record) {
    record->CopyFrom(_puzzleInfo);
    return record;
  }
  record = std::make_shared<PuzzleInfo>(_puzzleInfo);
  const bool inLibrary = record->custom_creator_id == PuzzleInfo::LIBRARY_CREATOR;
  (inLibrary ? public_puzzle_info_list : custom_puzzle_info_list).push_back(record);
  return record;
}

PuzzleRef Registry::GetPuzzleInfo(int _puzzleID) const {
  const auto found = puzzle_info_table.find(_puzzleID);
  return found == puzzle_info_table.end() ? nullptr : found->second;
}

InstanceRef Registry::GetInstanceInfo(int _instanceID) const {
  return FindInstanceInList(_instanceID, puzzle_instance_list);
}

WorkshopRecord* Registry::GetWorkshopRecord(int _workshopID) {
  const auto found = std::ranges::find(workshop_record_list, _workshopID, &WorkshopRecord::id);
  return found == workshop_record_list.end() ? nullptr : &*found;
}

WorkshopRef Registry::ReadWorkshop(const Json& _json) {
  for (const Json& item : _json["puzzle_instances"].Items()) {
    auto instance = std::make_shared<PuzzleInstanceInfo>(item);
    // The list grows as the loop runs, so an id that comes twice in one reply is also added once.
    if (!GetInstanceInfo(instance->id)) puzzle_instance_list.push_back(std::move(instance));
  }
  return std::make_shared<WorkshopInfo>(_json);
}

QString Registry::GetUsername(int _userID) const {
  const auto found = usernameMap.find(_userID);
  return found == usernameMap.end() ? QStringLiteral("<unknown>") : found->second;
}

void Registry::ReadIntoUsernameMap(const Json& _username_map) {
  for (const Json& user : _username_map.Items()) {
    usernameMap[user["id"].Int()] = user["username"].Text();
  }
}

void Registry::Clear() {
  public_puzzle_info_list.clear();
  custom_puzzle_info_list.clear();
  puzzle_instance_list.clear();
  workshop_record_list.clear();
  // Must go along with the lists: a puzzle left here would count as known, and `RecordPuzzleInfo`
  // would not list it again.
  puzzle_info_table.clear();
}

}  // namespace piecemeal

/*
 * Builds an instance record from a reply, and finds or removes one in a list by its id. Both list
 * functions search from the front and read ids through the shared pointers, so a list must hold no
 * null pointer.
 */
#include "records/puzzle_instance_info.h"

#include <algorithm>

#include "base/json.h"
#include "records/decoders.h"

namespace piecemeal {

// A malformed number in `players`, `invited`, `blocked` or the map by member cuts that field short
// there; the other fields are still read.
PuzzleInstanceInfo::PuzzleInstanceInfo(const Json& _json)
    : id(_json["id"].Int()),
      puzzle_id(_json["puzzle_id"].Int()),
      host(_json["host"].Int()),
      join_code(_json["join_code"].Text()),
      players(SplitIntList(_json["players"].Text())),
      invited(SplitIntList(_json["invited"].Text())),
      blocked(SplitIntList(_json["blocked"].Text())),
      width(_json["width"].Int()),
      height(_json["height"].Int()),
      rotate_pieces(_json["rotate_pieces"].Bool()),
      allow_auto_sort(_json["allow_auto_sort"].Bool()),
      show_box(_json["show_box"].Bool()),
      open(_json["open"].Bool()),
      creation_time(_json["creation_time"].Int64()),
      last_played_time(_json["last_played_time"].Int64()),
      completion_time(_json["completion_time"].Int64()),
      time_elapsed(_json["time_elapsed"].Double()),
      num_pieces_placed(_json["num_pieces_placed"].Int()),
      num_moves_made(_json["num_moves_made"].Int()),
      num_connections_made(_json["num_connections_made"].Int()),
      num_connections_made_by_member(ReadIntIntDictionary(_json["num_connections_made_by_member"])),
      state(_json["state"].Text()),
      state_time(_json["state_time"].Double()) {}

InstanceRef FindInstanceInList(int _instanceID, const std::vector<InstanceRef>& _list) {
  const auto found = std::ranges::find(_list, _instanceID, &PuzzleInstanceInfo::id);
  // The caller gets a share in the record, which therefore outlives its removal from the list for
  // as long as this pointer is kept.
  return found == _list.end() ? nullptr : *found;
}

bool RemoveInstanceFromList(int _instanceID, std::vector<InstanceRef>& _list) {
  const auto found = std::ranges::find(_list, _instanceID, &PuzzleInstanceInfo::id);
  if (found == _list.end()) return false;
  // Later entries move down one place in the same order, so iterators to them become invalid.
  _list.erase(found);
  return true;
}

}  // namespace piecemeal

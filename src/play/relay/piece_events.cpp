/*
 * Translates drops, their results and lists of pieces to and from the fields of network events.
 * Each Write function has a Read counterpart that uses the same keys, so a key must change in
 * both. Only the piece names go one way here: EventsNaming spreads them over as many events as
 * needed.
 */
#include "play/relay/piece_events.h"

#include <algorithm>

namespace piecemeal {

namespace {

constexpr VectorKeys VELOCITY_KEYS{"drop_dx", "drop_dy", "drop_dz"};

// Pairs each key with the member it stands for. WriteDropResult and ReadDropResult both loop over
// this table, so a side cannot be written under one key and read under another.
constexpr std::pair<const char*, bool Connections::*> CONNECTION_KEYS[] = {
    {"connUp", &Connections::up},
    {"connRight", &Connections::right},
    {"connDown", &Connections::down},
    {"connLeft", &Connections::left},
};

}  // namespace

void WriteVector(JsonWriter& _event, const VectorKeys& _keys, glm::vec3 _vector) {
  _event.Float(_keys.x, _vector.x).Float(_keys.y, _vector.y).Float(_keys.z, _vector.z);
}

glm::vec3 ReadVector(const Json& _event, const VectorKeys& _keys) {
  return {_event[_keys.x].Float(), _event[_keys.y].Float(), _event[_keys.z].Float()};
}

// Flags are read as numbers, and anything other than 0 counts as true.
bool ReadFlag(const Json& _event, std::string_view _key) { return _event[_key].Int() != 0; }

void WriteDrop(JsonWriter& _event, const ReportedDrop& _drop) {
  WriteVector(_event, POSITION_KEYS, _drop.position);
  _event.Float("rot", _drop.angle);
  WriteVector(_event, VELOCITY_KEYS, _drop.dropVelocity);
}

ReportedDrop ReadDrop(const Json& _event) {
  return {ReadVector(_event, POSITION_KEYS), _event["rot"].Float(),
          ReadVector(_event, VELOCITY_KEYS)};
}

void WriteDropResult(JsonWriter& _event, const DropResult& _result) {
  _event.Flag("connected", _result.connected).Flag("inPlace", _result.inPlace);
  for (const auto& [key, side] : CONNECTION_KEYS) _event.Flag(key, _result.connections.*side);
}

DropResult ReadDropResult(const Json& _event) {
  DropResult result;
  result.connected = ReadFlag(_event, "connected");
  result.inPlace = ReadFlag(_event, "inPlace");
  for (const auto& [key, side] : CONNECTION_KEYS) result.connections.*side = ReadFlag(_event, key);
  return result;
}

// Gives no events for an empty list. With a limit of n names, 2n + 1 pieces make three events, the
// last with a single name.
std::vector<std::string> EventsNaming(const PieceList& _pieces, const JsonWriter& _head) {
  std::vector<std::string> events;
  for (std::size_t first = 0; first < _pieces.size(); first += MAX_NAMES_PER_EVENT) {
    std::string names;
    // The smaller bound ends the last slice at the end of the list.
    for (std::size_t i = first; i < std::min(first + MAX_NAMES_PER_EVENT, _pieces.size()); ++i) {
      names += '"' + _pieces[i]->name + "\",";
    }
    // Each event starts from its own copy of the head, so the fields in it are repeated and the
    // names of one slice do not run into the next.
    events.push_back(JsonWriter(_head).Raw("pieces", " [" + names + ']').FinishStandard());
  }
  return events;
}

}  // namespace piecemeal

#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "base/json.h"
#include "base/json_writer.h"
#include "engine/replay.h"

// The fields that events about pieces have in common, in both directions.

namespace piecemeal {

/// Keeps every command short, however many pieces are selected.
inline constexpr std::size_t MAX_NAMES_PER_EVENT = 100;

/// The keys of a vector's three numbers.
struct VectorKeys {
  const char* x;
  const char* y;
  const char* z;
};
inline constexpr VectorKeys POSITION_KEYS{"x", "y", "z"};
inline constexpr VectorKeys COLOR_KEYS{"r", "g", "b"};
inline constexpr VectorKeys DELTA_KEYS{"delta_x", "delta_y", "delta_z"};

void WriteVector(JsonWriter& _event, const VectorKeys& _keys, glm::vec3 _vector);
glm::vec3 ReadVector(const Json& _event, const VectorKeys& _keys);
bool ReadFlag(const Json& _event, std::string_view _key);

void WriteDrop(JsonWriter& _event, const ReportedDrop& _drop);
ReportedDrop ReadDrop(const Json& _event);

void WriteDropResult(JsonWriter& _event, const DropResult& _result);
DropResult ReadDropResult(const Json& _event);

/// As many finished events as it takes to name all the pieces, each beginning with `_head`.
std::vector<std::string> EventsNaming(const PieceList& _pieces, const JsonWriter& _head);

}  // namespace piecemeal

#pragma once

namespace piecemeal {

class JigsawPuzzle;

namespace fuzz {

/// Throws unless the table can still be played to its end.
void ExpectPlayable(const JigsawPuzzle& _table);

}  // namespace fuzz
}  // namespace piecemeal

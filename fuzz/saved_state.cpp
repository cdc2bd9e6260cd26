// The saved-state reader. The input is the state, which any player of the instance may have stored.

#include "base/json.h"
#include "engine/geometry.h"
#include "engine/groups.h"
#include "fuzz/table_check.h"
#include "fuzz/target.h"
#include "support/table/headless_table.h"

namespace piecemeal::fuzz {
namespace {

class SavedStateTarget final : public Target {
 public:
  void Run(std::string_view _input) override {
    constexpr int MAX_SIDE = 6;
    constexpr double SECONDS_PLAYED = 0.2;

    // The reader turns away what has no size, so most inputs are not worth building a table for.
    const Json root = Json::Parse(_input).value_or(Json());
    size = {root["width"].Int(), root["height"].Int()};
    if (size != glm::clamp(size, 2, MAX_SIDE)) return;

    Load(_input);
    table.RunFor(SECONDS_PLAYED);
    ExpectPlayable(table);

    const std::pair progress = Progress();
    const std::string saved = table.StateToJSON();
    Expect(Load(saved) && Progress() == progress, "the next save restores the table", saved);
  }

 private:
  bool Load(std::string_view _state) {
    table.Build(size);
    table.ShowBox({1, 1, PLACED_LEVEL});
    return table.JSONToState(_state);
  }

  std::pair<int, int> Progress() const {
    return {table.grid.PiecesPlaced(), CountConnections(table.grid)};
  }

  HeadlessTable table;
  glm::ivec2 size{};
};

}  // namespace

std::unique_ptr<Target> SavedState() { return std::make_unique<SavedStateTarget>(); }

}  // namespace piecemeal::fuzz

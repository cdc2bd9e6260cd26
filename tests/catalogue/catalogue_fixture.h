#pragma once

#include <gmock/gmock.h>

#include "app/features/catalogue_feature.h"
#include "records/registry.h"
#include "shell/news.h"
#include "support/app/world.h"

namespace piecemeal {

struct CatalogueTest : testing::Test, World {
  /// Puts a puzzle or an instance into the app's registry alone, for the lists' sake.
  PuzzleInfo& KnowPuzzle(int _id, int _creator = PuzzleInfo::LIBRARY_CREATOR) const {
    PuzzleInfo info;
    info.id = _id;
    info.custom_creator_id = _creator;
    return *shell.registry.RecordPuzzleInfo(info);
  }
  PuzzleInstanceInfo& KnowInstance(int _id) const {
    auto& instance =
        *shell.registry.puzzle_instance_list.emplace_back(std::make_shared<PuzzleInstanceInfo>());
    instance.id = _id;
    instance.puzzle_id = puzzle;
    instance.players = {app.UserID()};
    instance.width = instance.height = 10;
    return instance;
  }

  template <class Row>
  static std::vector<int> IDs(const RowModel<Row>* _rows) {
    std::vector<int> ids;
    for (const Row* row : _rows->Rows()) {
      if constexpr (requires { row->instanceID; }) {
        ids.push_back(row->instanceID);
      } else {
        ids.push_back(row->puzzleID);
      }
    }
    return ids;
  }

  /// Notes what a signal says, in place of whatever the app would do about it.
  template <class Value, class Sender, class Signal>
  void Intercept(Sender* _sender, Signal _signal, std::vector<Value>& _heard) {
    QObject::disconnect(_sender, _signal, nullptr, nullptr);
    QObject::connect(_sender, _signal,
                     [&_heard](const Value& _value) { _heard.push_back(_value); });
  }

  int puzzle = server.AddPuzzle("Harbour", {1000, 800});
  TestApp& app = Launch("Ann");
  Shell& shell = app.GetShell();
  CatalogueFeature& pages = *app.App().catalogue;
};

}  // namespace piecemeal

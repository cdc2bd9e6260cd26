#pragma once

#include <optional>

#include "catalogue/my_puzzle_entry.h"
#include "shell/page.h"
#include "shell/row_model.h"

namespace piecemeal {

class Json;

/// The instances that anyone may join, with the number of players at each. The list is kept fresh
/// while it is shown.
class OpenPuzzlesPage : public Page {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("")
  Q_PROPERTY(piecemeal::RowList* rows READ Rows CONSTANT)

 public:
  static constexpr double UPDATE_PERIOD = 30;

  explicit OpenPuzzlesPage(Shell& _shell);

  /// Fetches the list, unless that was done within the last period.
  void Initialize();
  void PlayerCountsEventReceived(const Json& _eventNode);

  void OnClick_Back() override;
  RowModel<MyPuzzleEntry2>* Rows() { return &rows; }

 signals:
  void joinRequested(int _instanceID);

 protected:
  void OnEnable() override;

 private:
  Task KeepFresh();
  Task UpdateOpenPuzzleList_Coroutine();
  void AddEntry(const PuzzleInstanceInfo& _puzzleInstanceInfo);

  PageId backTarget = PageId::Home;
  std::optional<double> prevUpdateTime;
  RowModel<MyPuzzleEntry2> rows;
};

}  // namespace piecemeal

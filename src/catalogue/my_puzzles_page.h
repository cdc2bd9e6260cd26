#pragma once

#include <QStringList>

#include "catalogue/my_puzzle_entry.h"
#include "shell/page.h"
#include "shell/row_model.h"

namespace piecemeal {

/// The instances that the user takes part in: the unfinished ones in one of three orders, or the
/// finished ones.
class MyPuzzlesPage : public Page {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("")
  Q_PROPERTY(piecemeal::RowList* rows READ Rows CONSTANT)
  Q_PROPERTY(QStringList sort_by_option_list READ SortByOptions NOTIFY optionsChanged)
  Q_PROPERTY(int sortBy READ SortByOption NOTIFY changed)
  Q_PROPERTY(bool showMoreShown READ ShowMoreShown NOTIFY changed)

 public:
  /// In the order of the dropdown's options.
  enum SortBy { MOST_RECENTLY_PLAYED, NEAREST_TO_COMPLETION, HOST, COMPLETED };

  static constexpr int INITIAL_LIST_SIZE = 6;
  static constexpr int LIST_INCREASE_AMOUNT = 6;

  explicit MyPuzzlesPage(Shell& _shell);

  /// Builds the list anew, back to its first few rows.
  void Populate();
  /// Redraws the instance's row where it stands.
  void UpdateInProgressEntry(const InstanceRef& _instance);
  void RemoveEntry(int _instanceID);
  void LanguageChanged() { emit optionsChanged(); }

  Q_INVOKABLE void OnChange_SortBy(int _option);
  Q_INVOKABLE void OnClick_ShowMore() { ShowMore(LIST_INCREASE_AMOUNT); }
  Q_INVOKABLE void OnClick_GoToLibrary();

  RowModel<MyPuzzleEntry2>* Rows() { return &rows; }
  QStringList SortByOptions() const;
  int SortByOption() const { return sortBy; }
  bool ShowMoreShown() const { return showMoreShown; }

 signals:
  void changed();
  void optionsChanged();

 protected:
  void OnEnable() override;

 private:
  std::vector<InstanceRef> ListedInstances() const;
  void ShowMore(int _amount_more);
  void AddEntry(const PuzzleInstanceInfo& _puzzleInstanceInfo);
  MyPuzzleEntry2* FindEntry(int _instanceID) const;

  SortBy sortBy = MOST_RECENTLY_PLAYED;
  bool showMoreShown = false;
  RowModel<MyPuzzleEntry2> rows;
};

}  // namespace piecemeal

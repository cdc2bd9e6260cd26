#pragma once

#include <QStringList>

#include "records/workshop_info.h"
#include "shell/requestor.h"
#include "shell/row_model.h"
#include "workshops/breakouts/breakout_entries.h"

namespace piecemeal {

class WorkshopEditor;

/// The host's three lists: which puzzles could be breakouts, which are, and which member goes to
/// which. On any other member's device they stay empty.
class BreakoutPlanner : public QObject, private RequestorListener {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("")
  Q_PROPERTY(piecemeal::RowList* candidates READ Candidates CONSTANT)
  Q_PROPERTY(piecemeal::RowList* breakouts READ Breakouts CONSTANT)
  Q_PROPERTY(piecemeal::RowList* members READ Members CONSTANT)
  Q_PROPERTY(QStringList breakoutPuzzleList MEMBER breakoutPuzzleList NOTIFY optionsChanged)
  Q_PROPERTY(QString assignButtonText READ AssignButtonText NOTIFY assignButtonTextChanged)

 public:
  /// In seconds: a week.
  static constexpr int MAX_CANDIDATE_AGE = 604800;

  BreakoutPlanner(Shell& _shell, WorkshopEditor& _editor);

  /// Fills the lists for a workshop that the user hosts.
  void Init(const WorkshopRef& _workshop);
  void Clear();
  /// Follows the roster. Those who stay keep their row and its dropdown.
  void UpdateMembersList();
  /// Redraws the numbers, the attendance and the progress.
  void UpdateBreakoutRows();

  Q_INVOKABLE void AddBreakoutPuzzle(int _instanceID);
  /// Asks first.
  Q_INVOKABLE void RemoveBreakoutPuzzle(int _instanceID);
  Q_INVOKABLE void AdminJoinBreakout(int _instanceID) { emit joinClicked(_instanceID); }
  /// `_option` is an index of `breakoutPuzzleList`.
  Q_INVOKABLE void OnChange_BreakoutPuzzle(int _userID, int _option);

  /// Selects a breakout for the random assignment, or takes it out again.
  Q_INVOKABLE void OnClick_BreakoutPuzzle(int _instanceID);
  Q_INVOKABLE void OnClick_SelectAllBreakoutPuzzles() { SelectEveryBreakout(true); }
  Q_INVOKABLE void OnClick_SelectNoneBreakoutPuzzles() { SelectEveryBreakout(false); }
  Q_INVOKABLE void OnClick_AssignButton();

  BreakoutPuzzleEntry* GetBreakoutPuzzleEntry(int _instanceID) const;
  WorkshopMemberEntry* GetWorkshopMemberEntry(int _userID) const;
  QString AssignButtonText() const;
  RowList* Candidates() { return &candidates; }
  RowList* Breakouts() { return &breakouts; }
  RowList* Members() { return &members; }

  RowModel<BreakoutCandidateEntry> candidates;
  RowModel<BreakoutPuzzleEntry> breakouts;
  RowModel<WorkshopMemberEntry> members;
  /// The options of every member's dropdown: none, then the breakouts in their order.
  QStringList breakoutPuzzleList;

 signals:
  void optionsChanged();
  void assignButtonTextChanged();
  void joinClicked(int _instanceID);

 private:
  enum RequestorTasks { REMOVE_BREAKOUT_PUZZLE };

  void ListCandidates();
  void AddBreakoutPuzzleEntry(int _instanceID);
  void CompileBreakoutPuzzleList();
  void UpdateBreakoutDropdownValue(WorkshopMemberEntry& _member) const;
  void Retranslate();
  void SelectEveryBreakout(bool _selected);
  std::vector<int> SelectedBreakouts() const;
  /// From 1; 0 for an instance that is no breakout.
  int NumberOf(int _instanceID) const;
  std::int64_t AgeOf(const PuzzleInstanceInfo& _instance) const;

  void RequestorResponse(int _task, int _data, RequestorButton _result) override;
  Task AddBreakoutPuzzle_Coroutine(int _instanceID);
  Task RemoveBreakoutPuzzle_Coroutine(int _instanceID);
  Task SetBreakoutPuzzle_Coroutine(int _userID, int _instanceID, bool _updateDropdown);
  Task AssignBreakoutPuzzles(TaskHandle _earlier);

  Shell& shell;
  WorkshopEditor& editor;
  /// Null unless the user is in a workshop of their own.
  WorkshopRef workshop;
  TaskHandle randomAssignment;
  TaskScope tasks;
};

}  // namespace piecemeal

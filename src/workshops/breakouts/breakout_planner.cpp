/*
 * Keeps the rows of candidates, breakouts and members in step with one workshop. The order of
 * `workshop->puzzles` numbers the breakouts from 1, and the dropdown options use the same numbers,
 * with 0 for none. Changes to the workshop go through the editor first and are applied to the
 * records only once it reports success. After a change to the puzzles, `CompileBreakoutPuzzleList`
 * rebuilds the options, then the dropdown values, then the breakout rows, as each step relies on
 * the one before. `Init` must come before the actions of the host, and `Clear` ends their tasks.
 */
#include "workshops/breakouts/breakout_planner.h"

#include <algorithm>

#include "base/log.h"
#include "link/network.h"
#include "records/instance_progress.h"
#include "records/registry.h"
#include "records/shuffle.h"
#include "shell/language.h"
#include "shell/news.h"
#include "shell/state/account.h"
#include "shell/state/current.h"
#include "shell/state/server_time.h"
#include "workshops/breakouts/assignments.h"
#include "workshops/workshop_editor.h"

namespace piecemeal {

namespace {

bool IsComplete(const PuzzleInstanceInfo& _instance) {
  return _instance.num_pieces_placed == CountPieces(_instance);
}

auto IsOf(int _instanceID) {
  // Captures the id by value, so the predicate does not depend on the caller's variable.
  return [=](const BreakoutEntry& _row) { return _row.instanceID == _instanceID; };
}

}  // namespace

BreakoutPlanner::BreakoutPlanner(Shell& _shell, WorkshopEditor& _editor)
    : shell(_shell), editor(_editor), tasks(_shell.scheduler) {
  // These signals can arrive while no workshop is open, which is why both handlers check for one
  // first.
  connect(&shell.language, &Language::languageChanged, this, &BreakoutPlanner::Retranslate);
  connect(&shell.news, &News::userRenamed, this, &BreakoutPlanner::UpdateMembersList);
}

// Expects empty lists, since rows are added to what is there. The members come last: each new row
// looks up its own dropdown value, for which the puzzles must be known.
void BreakoutPlanner::Init(const WorkshopRef& _workshop) {
  workshop = _workshop;
  ListCandidates();
  for (const int id : workshop->puzzles) AddBreakoutPuzzleEntry(id);
  CompileBreakoutPuzzleList();
  UpdateMembersList();
}

void BreakoutPlanner::Clear() {
  // The tasks go first, because a coroutine that resumed after the reset would use a workshop that
  // is gone.
  tasks.StopAll();
  workshop.reset();
  candidates.Clear();
  breakouts.Clear();
  members.Clear();
}

void BreakoutPlanner::Retranslate() {
  if (!workshop) return;
  for (BreakoutCandidateEntry* row : candidates.Rows()) row->UpdateInfo();
  CompileBreakoutPuzzleList();
  UpdateMembersList();
}

void BreakoutPlanner::ListCandidates() {
  // A reference, so the registry's own list is reordered. Newest come first, and the higher id
  // wins a tie: (500, 9), (500, 7), (400, 8).
  std::vector<InstanceRef>& instances = shell.registry.puzzle_instance_list;
  std::ranges::sort(instances, std::greater(), [](const InstanceRef& _instance) {
    return std::pair(_instance->creation_time, _instance->id);
  });
  for (const InstanceRef& instance : instances) {
    // The list is sorted by age, so everything after the first instance that is too old is too old
    // as well.
    if (AgeOf(*instance) > MAX_CANDIDATE_AGE) break;
    if (instance->host == workshop->host && NumberOf(instance->id) == 0 && !IsComplete(*instance))
      candidates.Append(shell, instance);
  }
}

std::int64_t BreakoutPlanner::AgeOf(const PuzzleInstanceInfo& _instance) const {
  // Creation times are compared with the server's time, so a wrong clock on the device does not
  // change which puzzles are offered.
  return shell.serverTime.GetCurrentServerTime() - _instance.creation_time;
}

int BreakoutPlanner::NumberOf(int _instanceID) const {
  const std::vector<int>& puzzles = workshop->puzzles;
  const auto found = std::ranges::find(puzzles, _instanceID);
  // With the puzzles 12, 7 and 30, instance 7 has number 2. An id that is not a breakout gives 0,
  // which is also the option for none.
  return found == puzzles.end() ? 0 : static_cast<int>(found - puzzles.begin()) + 1;
}

void BreakoutPlanner::AddBreakoutPuzzleEntry(int _instanceID) {
  // An instance missing from the registry gets no row but keeps its number, so a row's position
  // need not match its number.
  if (const InstanceRef instance = shell.registry.GetInstanceInfo(_instanceID))
    breakouts.Append(shell, instance);
}

void BreakoutPlanner::CompileBreakoutPuzzleList() {
  breakoutPuzzleList = {"None"};
  for (std::size_t number = 1; number <= workshop->puzzles.size(); ++number)
    breakoutPuzzleList << shell.Translate("General/breakout_word") + ' ' + QString::number(number);
  // The options are announced before the values, so that no dropdown is set to an entry it does
  // not have yet.
  emit optionsChanged();

  // Removing a puzzle shifts the numbers behind it. If 12 is taken out of 12 and 7, members
  // assigned to 7 go from option 2 to option 1.
  for (WorkshopMemberEntry* member : members.Rows()) UpdateBreakoutDropdownValue(*member);
  UpdateBreakoutRows();
}

void BreakoutPlanner::UpdateBreakoutDropdownValue(WorkshopMemberEntry& _member) const {
  _member.SetOption(NumberOf(BreakoutOf(*workshop, _member.userID)));
}

void BreakoutPlanner::UpdateMembersList() {
  if (!workshop) return;
  const std::vector<UserInfo>& roster = shell.current.workshop_member_info_list;
  // Runs backwards, so that removing a row does not shift the ones still to be checked.
  for (int index = members.Count() - 1; index >= 0; --index) {
    if (!GetUserInfo(members[index].userID, roster)) members.RemoveAt(index);
  }
  for (const UserInfo& user : roster) {
    if (user.id == workshop->host) continue;
    WorkshopMemberEntry* member = GetWorkshopMemberEntry(user.id);
    if (!member) {
      member = &members.Insert(0, shell, user.id);
      // Only new rows take their value from the records. A row that exists keeps the option it
      // shows, so a change in the roster does not undo a choice whose request is still under way.
      UpdateBreakoutDropdownValue(*member);
    }
    // A member who is in the roster but not online counts as being at a puzzle.
    member->UpdateInfo(!user.online);
  }
  UpdateBreakoutRows();
}

void BreakoutPlanner::UpdateBreakoutRows() {
  // Counts by the option shown. Options 1, 1 and 0, with one of the first two at a puzzle, give
  // breakout 1 one playing of two assigned. Members without a breakout gather under 0, which no
  // numbered row reads, and a breakout without members gets zeros.
  std::map<int, BreakoutPuzzleEntry::Attendance> attendance;
  for (const WorkshopMemberEntry* member : members.Rows()) {
    ++attendance[member->option].assigned;
    if (member->inPuzzle) ++attendance[member->option].playing;
  }
  for (BreakoutPuzzleEntry* row : breakouts.Rows()) {
    const int number = NumberOf(row->instanceID);
    row->UpdateInfo(number, attendance[number]);
  }
  emit assignButtonTextChanged();
}

BreakoutPuzzleEntry* BreakoutPlanner::GetBreakoutPuzzleEntry(int _instanceID) const {
  return breakouts.Find(IsOf(_instanceID));
}

WorkshopMemberEntry* BreakoutPlanner::GetWorkshopMemberEntry(int _userID) const {
  return members.Find([=](const WorkshopMemberEntry& _row) { return _row.userID == _userID; });
}

void BreakoutPlanner::AddBreakoutPuzzle(int _instanceID) {
  tasks.Start(AddBreakoutPuzzle_Coroutine(_instanceID));
}

Task BreakoutPlanner::AddBreakoutPuzzle_Coroutine(int _instanceID) {
  if (!co_await editor.ModifyWorkshop("add_breakout_puzzle", _instanceID)) co_return;
  // Added at the end, so the numbers of the other breakouts stay as they are.
  workshop->puzzles.push_back(_instanceID);
  candidates.RemoveFirst(IsOf(_instanceID));
  AddBreakoutPuzzleEntry(_instanceID);
  CompileBreakoutPuzzleList();
}

void BreakoutPlanner::RemoveBreakoutPuzzle(int _instanceID) {
  // The instance's id travels with the question and comes back as `_data` in `RequestorResponse`.
  shell.requestor.Confirm(REMOVE_BREAKOUT_PUZZLE, _instanceID, this,
                          shell.Translate("Messages/confirm_remove_breakout_puzzle"));
}

void BreakoutPlanner::RequestorResponse(int /*_task*/, int _data, RequestorButton _result) {
  // The workshop may have been closed while the question was open.
  if (workshop && _result == RequestorButton::LeftButton)
    tasks.Start(RemoveBreakoutPuzzle_Coroutine(_data));
}

Task BreakoutPlanner::RemoveBreakoutPuzzle_Coroutine(int _instanceID) {
  if (!co_await editor.ModifyWorkshop("remove_breakout_puzzle", _instanceID)) co_return;
  // The host may have asked twice while the first answer was on its way.
  if (std::erase(workshop->puzzles, _instanceID) == 0) co_return;

  const InstanceRef instance = shell.registry.GetInstanceInfo(_instanceID);
  if (instance && !IsComplete(*instance) && AgeOf(*instance) < MAX_CANDIDATE_AGE)
    candidates.Append(shell, instance);
  // The row must go before the rows are counted again: its instance no longer has a number, so it
  // would be labelled 0 and show the members without a breakout.
  breakouts.RemoveFirst(IsOf(_instanceID));
  CompileBreakoutPuzzleList();
}

void BreakoutPlanner::OnChange_BreakoutPuzzle(int _userID, int _option) {
  WorkshopMemberEntry* member = GetWorkshopMemberEntry(_userID);
  // A dropdown that reports the value it already has, such as one the planner has just set, starts
  // no request.
  if (!member || member->option == _option) return;
  Log::Info("breakoutDropdown.value: {}, Main.instance.workshop.puzzles count: {}", _option,
            workshop->puzzles.size());
  member->SetOption(_option);
  // Options count from 1 and the vector from 0, so option 2 is `puzzles[1]`. The option must not
  // exceed the number of puzzles.
  const int instanceID = _option == 0 ? WorkshopInfo::NO_BREAKOUT : workshop->puzzles[_option - 1];
  // The row already shows the choice, so the dropdown needs no update afterwards.
  tasks.Start(SetBreakoutPuzzle_Coroutine(_userID, instanceID, false));
}

Task BreakoutPlanner::SetBreakoutPuzzle_Coroutine(int _userID, int _instanceID,
                                                  bool _updateDropdown) {
  if (!co_await editor.ModifyWorkshop("assign_breakout_puzzle", _userID,
                                      QString::number(_instanceID)))
    co_return;

  // Recorded before the rows are refreshed, since `UpdateBreakoutDropdownValue` reads the
  // assignment back from the workshop.
  AssignBreakout(*workshop, _userID, _instanceID);
  shell.network.SendToUser(_userID, JsonWriter("workshop_set_breakout_puzzle")
                                        .Int("breakout_puzzle", _instanceID)
                                        .Int("sender_user_id", shell.account.userID)
                                        .Finish());
  // Looked up only after the wait, as the member may have left meanwhile and the row with them.
  WorkshopMemberEntry* member = GetWorkshopMemberEntry(_userID);
  if (member && _updateDropdown) UpdateBreakoutDropdownValue(*member);
  UpdateBreakoutRows();
}

void BreakoutPlanner::OnClick_BreakoutPuzzle(int _instanceID) {
  if (BreakoutPuzzleEntry* row = GetBreakoutPuzzleEntry(_instanceID))
    row->SetSelected(!row->selected);
  // The button's text contains the number of selected breakouts, so it changes with every
  // selection.
  emit assignButtonTextChanged();
}

void BreakoutPlanner::SelectEveryBreakout(bool _selected) {
  for (BreakoutPuzzleEntry* row : breakouts.Rows()) row->SetSelected(_selected);
  emit assignButtonTextChanged();
}

std::vector<int> BreakoutPlanner::SelectedBreakouts() const {
  std::vector<int> ids;
  for (const BreakoutPuzzleEntry* row : breakouts.Rows()) {
    if (row->selected) ids.push_back(row->instanceID);
  }
  return ids;
}

QString BreakoutPlanner::AssignButtonText() const {
  return shell.Translate("Workshop Page/assign_members",
                         {{"num_members", QString::number(members.Count())},
                          {"num_puzzles", QString::number(SelectedBreakouts().size())}});
}

void BreakoutPlanner::OnClick_AssignButton() {
  // Both lists must have entries: without members there is nothing to deal, and
  // `AssignBreakoutPuzzles` divides by the number of breakouts.
  if (members.Count() == 0) {
    shell.requestor.ShowTerm("Messages/no_members_assigned");
  } else if (SelectedBreakouts().empty()) {
    shell.requestor.ShowTerm("Messages/select_breakout_puzzles");
  } else {
    // The old handle is passed on before the new one replaces it, so each deal waits for the one
    // before and repeated clicks form a queue.
    randomAssignment = tasks.Start(AssignBreakoutPuzzles(randomAssignment));
  }
}

Task BreakoutPlanner::AssignBreakoutPuzzles(TaskHandle _earlier) {
  // Selection and members are copied before the wait, so what changes in the lists meanwhile does
  // not alter this deal.
  std::vector<int> instanceIDs = SelectedBreakouts();
  std::vector<int> userIDs;
  for (const WorkshopMemberEntry* member : members.Rows()) userIDs.push_back(member->userID);
  // Shuffling the breakouts as well leaves it to chance which of them get the members left over.
  Shuffle(instanceIDs, shell.rng);
  Shuffle(userIDs, shell.rng);

  // Two deals at once would overwrite each other in any order, and leave the breakouts uneven.
  co_await _earlier;
  // Deals in turn, like cards: five members and two breakouts use the indices 0, 1, 0, 1, 0, so
  // the sizes are 3 and 2 and never differ by more than one. Each assignment is awaited before the
  // next begins.
  for (std::size_t turn = 0; turn < userIDs.size(); ++turn)
    co_await SetBreakoutPuzzle_Coroutine(userIDs[turn], instanceIDs[turn % instanceIDs.size()],
                                         true);
}

}  // namespace piecemeal

/*
 * Turns the registry's workshop records into rows and hands every way into a workshop over to the
 * membership object. A click on a row goes there directly, a join code after its rules have been
 * applied, and a new workshop after the confirmation, the web request and the new row. Rows keep
 * their own ID and texts, so the records may be sorted or moved in memory without harming them.
 */
#include "workshops/directory/workshops_page.h"

#include <algorithm>

#include "base/log.h"
#include "link/web_service.h"
#include "records/registry.h"
#include "shell/join_code_rules.h"
#include "shell/reply_judge.h"
#include "workshops/group/workshop_membership.h"

namespace piecemeal {

WorkshopsPage::WorkshopsPage(Shell& _shell, WorkshopMembership& _membership)
    : Page(_shell, PageId::Workshops, QUrl("qrc:/Piecemeal/Workshops/WorkshopsView.qml"),
           {PageId::Puzzle, PageId::Workshop}),
      membership(_membership) {}

void WorkshopsPage::Populate() {
  rows.Clear();
  std::vector<WorkshopRecord>& records = shell.registry.workshop_record_list;
  // Sorted oldest first, because AddEntry() puts each row on top of the one before. Equal times
  // fall back to the ID, so of 5 and 9 the row of 9 stands higher.
  std::ranges::sort(records, {}, [](const WorkshopRecord& _record) {
    return std::pair(_record.creation_time, _record.id);
  });
  for (const WorkshopRecord& record : records) AddEntry(record);
}

void WorkshopsPage::Remember(const WorkshopInfo& _workshop) {
  if (IsInWorkshopList(_workshop.id)) return;
  std::vector<WorkshopRecord>& records = shell.registry.workshop_record_list;
  // The record is stored along with the row, otherwise the next Populate() would drop the workshop
  // from the directory.
  AddEntry(*records.emplace(records.begin(), _workshop.id, _workshop.title, _workshop.host,
                            _workshop.creation_time));
}

void WorkshopsPage::AddEntry(const WorkshopRecord& _workshopRecord) {
  connect(&rows.Insert(0, shell, _workshopRecord), &WorkshopEntry::enterClicked, &membership,
          &WorkshopMembership::EnterWorkshop);
}

bool WorkshopsPage::IsInWorkshopList(int _workshopID) const {
  return rows.Find([=](const WorkshopEntry& _row) { return _row.workshopID == _workshopID; });
}

void WorkshopsPage::UpdateWorkshopEntry(const WorkshopRecord& _workshopRecord) {
  for (WorkshopEntry* row : rows.Rows()) {
    if (row->workshopID == _workshopRecord.id) row->Init(_workshopRecord);
  }
}

void WorkshopsPage::OnClick_CreateWorkshop() {
  shell.requestor.Confirm(CREATE_WORKSHOP, 0, this,
                          shell.Translate("Messages/confirm_create_workshop"));
}

void WorkshopsPage::RequestorResponse(int /*_task*/, int /*_data*/, RequestorButton _result) {
  // There is only one task, so its number is not looked at. Any other button ends the matter
  // without a request.
  if (_result == RequestorButton::LeftButton) tasks.Start(StartWorkshop_Coroutine());
}

Task WorkshopsPage::StartWorkshop_Coroutine() {
  Log::Info("StartWorkshop_Coroutine()");
  const Reply reply = co_await shell.web.PostForm("start_workshop");
  if (!shell.replies.Accept(reply, {}, Unlisted::ShowTerm("Messages/error_creating_workshop")))
    co_return;

  const WorkshopRef workshop = shell.registry.ReadWorkshop(reply["workshop"]);
  // Listed before the join, so the workshop can still be entered from the directory if joining its
  // group fails.
  Remember(*workshop);
  membership.JoinWorkshop(workshop);
}

void WorkshopsPage::OnClick_JoinByCode() {
  const std::optional<QString> code = ApplyJoinCodeRules(shell, codeInput);
  // Without a valid code the function stops before the field is cleared.
  if (!code) return;
  membership.JoinWorkshopByCode(*code);
  codeInput.clear();
  emit codeInputChanged();
}

}  // namespace piecemeal

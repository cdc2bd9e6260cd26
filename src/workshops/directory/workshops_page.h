#pragma once

#include "shell/page.h"
#include "shell/requestor.h"
#include "shell/row_model.h"
#include "workshops/directory/workshop_entry.h"

namespace piecemeal {

class WorkshopMembership;

/// The directory: the user's workshops, newest first, and the two ways to another one.
class WorkshopsPage : public Page, private RequestorListener {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("")
  Q_PROPERTY(piecemeal::RowList* rows READ Rows CONSTANT)
  Q_PROPERTY(QString codeInput MEMBER codeInput NOTIFY codeInputChanged)

 public:
  WorkshopsPage(Shell& _shell, WorkshopMembership& _membership);

  /// Rebuilds the rows from the registry's records.
  void Populate();
  /// Puts a workshop at the top of the directory, unless it is listed already.
  void Remember(const WorkshopInfo& _workshop);
  void UpdateWorkshopEntry(const WorkshopRecord& _workshopRecord);

  Q_INVOKABLE void OnClick_CreateWorkshop();
  Q_INVOKABLE void OnClick_JoinByCode();

  RowList* Rows() { return &rows; }

  RowModel<WorkshopEntry> rows;
  QString codeInput;

 signals:
  void codeInputChanged();

 private:
  enum RequestorTasks { CREATE_WORKSHOP };

  void AddEntry(const WorkshopRecord& _workshopRecord);
  bool IsInWorkshopList(int _workshopID) const;
  void RequestorResponse(int _task, int _data, RequestorButton _result) override;
  Task StartWorkshop_Coroutine();

  WorkshopMembership& membership;
};

}  // namespace piecemeal

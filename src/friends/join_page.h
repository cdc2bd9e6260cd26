#pragma once

#include "catalogue/my_puzzle_entry.h"
#include "shell/page.h"
#include "shell/requestor.h"
#include "shell/row_model.h"

namespace piecemeal {

class EntryFlows;

/// The user's invitations, newest first, and a field for a puzzle's join code.
class JoinPage : public Page, public RequestorListener {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("")
  Q_PROPERTY(piecemeal::RowList* invitationsContent READ Rows CONSTANT)
  Q_PROPERTY(bool showMoreInvitationsPanel MEMBER showMoreInvitationsPanel NOTIFY changed)
  Q_PROPERTY(QString codeInput MEMBER codeInput NOTIFY changed)

 public:
  static constexpr int INITIAL_LIST_SIZE = 6;
  static constexpr int LIST_INCREASE_AMOUNT = 6;
  enum RequestorTasks { REMOVE_INVITATION };

  JoinPage(Shell& _shell, EntryFlows& _entry);

  /// After every connect and every new invitation. Showing the page does not rebuild the list.
  void Populate();

  Q_INVOKABLE void OnClick_ShowMoreInvitations() { ShowMore(LIST_INCREASE_AMOUNT); }
  Q_INVOKABLE void OnClick_JoinByCode();
  void OnClick_Back() override;
  void RequestorResponse(int _task, int _data, RequestorButton _result) override;

  RowModel<MyPuzzleEntry2>* Rows() { return &invitationsContent; }

  bool showMoreInvitationsPanel = false;
  QString codeInput;

 signals:
  void changed();

 private:
  void ShowMore(int _count);
  void AddEntry(const PuzzleInstanceInfo& _puzzleInstanceInfo);
  void RemoveInvitation(int _instanceID);
  void OnClick_JoinByInvitation(int _instanceID);
  void OnClick_RemoveInvitation(int _instanceID);
  Task RemoveInvitation_Coroutine(int _instanceID);

  EntryFlows& entry;
  RowModel<MyPuzzleEntry2> invitationsContent;
  /// The inbox must learn of a decline even when the page is left at once.
  TaskScope requests;
};

}  // namespace piecemeal

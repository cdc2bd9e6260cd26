/*
 * Turns the host's edits into web requests and, where an event was given, passes it to the group
 * afterwards. Every change goes through Request, which adds the workshop's id and filters the
 * reply, so its callers only test whether there is one. The Modify methods that return nothing run
 * as tasks in the editor's own scope.
 */
#include "workshops/workshop_editor.h"

#include "base/log.h"
#include "link/network.h"
#include "shell/reply_judge.h"
#include "shell/state/account.h"
#include "shell/state/current.h"

namespace piecemeal {

WorkshopEditor::WorkshopEditor(Shell& _shell) : shell(_shell), tasks(_shell.scheduler) {}

// The strings are taken by value since the coroutine suspends during the request, when references
// to the caller's arguments could already dangle.
TaskOf<bool> WorkshopEditor::ModifyWorkshop(QString _command, int _intVal, QString _stringVal) {
  Log::Info("ModifyWorkshop() command: {}, _intVal: {}, _stringVal: {}", _command, _intVal,
            _stringVal);
  const std::optional<Reply> reply = co_await Request(
      "modify_workshop", {{"command", _command}, {"int_val", _intVal}, {"string_val", _stringVal}});
  co_return reply.has_value();
}

void WorkshopEditor::ModifyAndAnnounce(const QString& _command, int _intVal,
                                       const QString& _stringVal, JsonWriter _event) {
  tasks.Start(Modify_Coroutine(ModifyWorkshop(_command, _intVal, _stringVal), std::move(_event)));
}

void WorkshopEditor::ModifyQuietly(const QString& _command, int _intVal,
                                   const QString& _stringVal) {
  tasks.Start(Modify_Coroutine(ModifyWorkshop(_command, _intVal, _stringVal), std::nullopt));
}

Task WorkshopEditor::Modify_Coroutine(TaskOf<bool> _change, std::optional<JsonWriter> _event) {
  const bool stored = co_await _change;
  if (stored && _event) Announce(*_event);
}

TaskOf<std::optional<QString>> WorkshopEditor::ResetWorkshop() {
  const std::optional<Reply> reply = co_await Request("reset_workshop", {});
  if (!reply) co_return std::nullopt;
  co_return (*reply)["join_code"].Text();
}

TaskOf<std::optional<Reply>> WorkshopEditor::Request(QString _endpoint, Params _params) {
  const WorkshopRef workshop = shell.current.workshop;
  if (!workshop) co_return std::nullopt;

  _params.emplace(_params.begin(), "workshop_id", workshop->id);
  Reply reply = co_await shell.web.Get(_endpoint, _params);
  // The order matters: a reply for a workshop that was left during the wait stops at the
  // comparison and never reaches Accept, so it raises no dialog.
  if (shell.current.workshop != workshop || !shell.replies.Accept(reply)) co_return std::nullopt;
  co_return reply;
}

void WorkshopEditor::Announce(JsonWriter _event) {
  if (!shell.current.workshop) return;
  shell.network.SendToGroup(shell.current.workshop->id,
                            _event.Int("sender_user_id", shell.account.userID).Finish());
}

}  // namespace piecemeal

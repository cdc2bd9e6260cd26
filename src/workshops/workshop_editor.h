#pragma once

#include <QString>
#include <optional>

#include "base/json_writer.h"
#include "base/task.h"
#include "link/web_service.h"

namespace piecemeal {

struct Shell;

/// How the host changes the current workshop: the web service stores the change first, and only
/// then is the group told.
///
/// A failure is explained in the dialog. A reply that comes after the workshop has been left counts
/// as a failure, but a silent one; so after a success the workshop is still the current one.
class WorkshopEditor {
 public:
  /// For a command that takes no number.
  static constexpr int NO_VALUE = -1;

  explicit WorkshopEditor(Shell& _shell);

  /// Says whether this very change was stored, whatever others are under way.
  TaskOf<bool> ModifyWorkshop(QString _command, int _intVal, QString _stringVal = {});
  /// Stores a change, and then sends `_event` to the whole group, this user included.
  void ModifyAndAnnounce(const QString& _command, int _intVal, const QString& _stringVal,
                         JsonWriter _event);
  /// Stores a change that only the host's own page shows.
  void ModifyQuietly(const QString& _command, int _intVal, const QString& _stringVal);
  /// Gives the new join code.
  TaskOf<std::optional<QString>> ResetWorkshop();

  /// Signs an event with the user's id, and sends it to the whole group.
  void Announce(JsonWriter _event);

 private:
  Task Modify_Coroutine(TaskOf<bool> _change, std::optional<JsonWriter> _event);
  TaskOf<std::optional<Reply>> Request(QString _endpoint, Params _params);

  Shell& shell;
  TaskScope tasks;
};

}  // namespace piecemeal

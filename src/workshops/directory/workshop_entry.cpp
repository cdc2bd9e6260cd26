/*
 * Fills a directory row's title and creation line from a workshop record, both at construction and
 * when the record is passed in again later.
 */
#include "workshops/directory/workshop_entry.h"

#include "records/registry.h"
#include "shell/shell.h"
#include "workshops/dates.h"

namespace piecemeal {

WorkshopEntry::WorkshopEntry(Shell& _shell, const WorkshopRecord& _workshopRecord)
    : workshopID(_workshopRecord.id), shell(_shell) {
  Init(_workshopRecord);
}

// The row's ID is fixed and not compared here, so callers must pass the record of the same
// workshop.
void WorkshopEntry::Init(const WorkshopRecord& _workshopRecord) {
  titleText = _workshopRecord.title;
  infoText = shell.Translate("General/created_info",
                             {{"username", shell.registry.GetUsername(_workshopRecord.host)},
                              {"date", ShortDate(shell, _workshopRecord.creation_time)}});
  emit changed();
}

}  // namespace piecemeal

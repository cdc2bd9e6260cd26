/*
 * Ends a form that succeeded: the message is shown in either case, but only the current page
 * navigates back.
 */
#include "accounts/forms/form_page.h"

#include "shell/navigator.h"
#include "shell/requestor.h"

namespace piecemeal {

void FormPage::Conclude(const QString& _term) {
  shell.requestor.ShowTerm(_term);
  if (shell.navigator.CurrentPage() == Id()) shell.navigator.NavigateBack();
}

}  // namespace piecemeal

/*
 * Moves the user between three fading views once a puzzle is solved: closing the finished panel
 * brings in the buttons, sending its form brings in the thanks, and closing the thanks brings in
 * the same buttons. Reset stores the puzzle whose ID, link and title the click handlers use, so it
 * has to run for a table before they do.
 */
#include "play/session/finished_panel.h"

#include "link/identity.h"
#include "link/web_service.h"
#include "platform/device.h"
#include "platform/platform.h"
#include "play/session/puzzle_timer.h"
#include "shell/app_settings.h"
#include "shell/language.h"
#include "shell/navigator.h"

namespace piecemeal {

FinishedPanel::FinishedPanel(Shell& _shell, const PuzzleTimer& _timer)
    : shell(_shell),
      timer(_timer),
      finished_panel(_shell.scheduler),
      submit_panel(_shell.scheduler),
      finished_buttons(_shell.scheduler) {}

void FinishedPanel::Reset(const PuzzleInfo& _puzzle) {
  puzzle = _puzzle;
  finished_panel.SetActive(false);
  submit_panel.SetActive(false);
  finished_buttons.SetActive(false);
  // Both hasLink and showSubtitle are worked out from puzzle, so they may be announced only after
  // it has been replaced.
  emit Changed();
}

QString FinishedPanel::FinishedLinkUrl() const { return puzzle.GetLink(shell.settings.artistUrl); }

void FinishedPanel::OnClick_StartOver() { shell.navigator.OpenStartPage(puzzle.id); }

void FinishedPanel::OnClick_BuyCardboard() { shell.platform.device.OpenUrl(FinishedLinkUrl()); }

void FinishedPanel::OnClick_ExitFinishedPanel() {
  finished_panel.FadeOut();
  finished_buttons.FadeIn();
  emit Dismissed();
}

void FinishedPanel::OnClick_Send(const QString& _name, const QString& _email, const QString& _state,
                                 const QString& _comment, bool _commentShown) {
  // The panel stays up, so the user can add a name and send again.
  if (_commentShown && _name.isEmpty()) return;
  finished_panel.FadeOut();
  submit_panel.FadeIn();
  // The thanks are already fading in by now and do not wait for the reply.
  shell.web.Report(
      shell.web.GetAnonymously("script/puzzle_complete.php",
                               {{"name", _name},
                                {"email", _email},
                                {"state", _state},
                                {"time", FormatSingle(static_cast<float>(timer.ElapsedTime()))},
                                {"comment", _comment},
                                {"title", puzzle.GetTitle(shell.language).toUpper()},
                                {"id", shell.identity.GetClientID()}}));
}

void FinishedPanel::OnClick_CloseSubmitPanel() {
  submit_panel.FadeOut();
  finished_buttons.FadeIn();
}

}  // namespace piecemeal

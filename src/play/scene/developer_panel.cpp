/*
 * Passes the administrator's switches on to the table, and tells the bound interface when to read
 * them again. The values for sorting and rotating live in the jigsaw itself; the frame rate switch
 * and its text are kept here.
 */
#include "play/scene/developer_panel.h"

#include "play/scene/qor_jigsaw.h"
#include "shell/screen_layout.h"
#include "shell/state/account.h"

namespace piecemeal {

DeveloperPanel::DeveloperPanel(const Shell& _shell, QorJigsaw& _jigsaw)
    : shell(_shell), jigsaw(_jigsaw), adminPanel(_shell.scheduler, true) {}

void DeveloperPanel::OpenAdminPanel() {
  if (!shell.account.admin) return;
  // The grid may have changed since the panel was last shown, so its values are read afresh before
  // it fades in.
  emit changed();
  adminPanel.FadeIn();
}

void DeveloperPanel::OnChange_AllowSort(bool _on) {
  jigsaw.allowSort = _on;
  emit changed();
}

void DeveloperPanel::OnChange_AllowRotate(bool _on) {
  jigsaw.grid.rotatePieces = _on;
  emit changed();
}

void DeveloperPanel::OnChange_ShowFramerate(bool _on) {
  showFramerate = _on;
  emit changed();
}

bool DeveloperPanel::IsValidSide(const QString& _side) {
  // Text that is no number converts to 0, which is below the smallest side and so is refused.
  const int side = _side.toInt();
  return side >= MIN_SIDE && side <= MAX_SIDE;
}

void DeveloperPanel::OnClick_Restart(const QString& _side) {
  if (!adminPanel.IsActive() || !IsValidSide(_side)) return;
  CloseAdminPanel();
  // One number fills both directions: "10" asks for a grid of 10 by 10.
  emit restartRequested(glm::ivec2(_side.toInt()));
}

void DeveloperPanel::Update() {
  if (!showFramerate) return;
  const QString text = QString("%1, sc: %2, sz: %3,%4")
                           .arg(std::lround(jigsaw.quality.GetFrameRate()))
                           .arg(shell.screen.ScaleFactor())
                           .arg(shell.screen.Width())
                           .arg(shell.screen.Height());
  // Stores the new text and compares it with the old, so the interface is told just when the text
  // differs.
  if (std::exchange(framerateText, text) != text) emit framerateTextChanged();
}

int DeveloperPanel::LongestSide() const { return static_cast<int>(jigsaw.grid.LongestSide()); }

bool DeveloperPanel::AllowRotate() const { return jigsaw.grid.rotatePieces; }

bool DeveloperPanel::AllowSort() const { return jigsaw.allowSort; }

}  // namespace piecemeal

/*
 * Switches box selection on and off, and answers the table's questions by reading the shell each
 * time rather than keeping copies.
 */
#include "play/scene/select_mode.h"

#include "platform/input.h"
#include "platform/platform.h"
#include "shell/navigator.h"
#include "shell/state/account.h"
#include "shell/state/current.h"

namespace piecemeal {

void SelectMode::OnClick_Select() {
  const Input& input = shell.platform.input;
  // With either Control key held, a click can only turn the mode on. Without one it toggles.
  SetSelectMode(!selectModeOn || input.Held(Key::LeftControl) || input.Held(Key::RightControl));
}

void SelectMode::SetSelectMode(bool _selectModeOn) {
  if (std::exchange(selectModeOn, _selectModeOn) != _selectModeOn) emit changed();
}

bool SelectMode::IsPuzzlePageShown() const {
  return shell.navigator.CurrentPage() == PageId::Puzzle;
}

int SelectMode::LocalUserID() const { return shell.account.userID; }

int SelectMode::MemberCount() const {
  return static_cast<int>(shell.current.member_info_list.size());
}

}  // namespace piecemeal

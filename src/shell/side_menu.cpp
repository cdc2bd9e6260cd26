/*
 * Closes the menu before it navigates or quits, and announces a change of `open` only when the
 * value really differs.
 */
#include "shell/side_menu.h"

#include "base/log.h"
#include "platform/device.h"
#include "shell/navigator.h"
#include "shell/news.h"

namespace piecemeal {

void SideMenu::OpenMenu() {
  Log::Info("OpenMenu()");
  SetOpen(true);
}

void SideMenu::SetOpen(bool _open) {
  // std::exchange stores the new value and returns the old one for the comparison.
  if (std::exchange(open, _open) != _open) emit openChanged();
}

void SideMenu::OnMenu_OpenPuzzles() {
  GoTo(PageId::OpenPuzzles);
  emit news.openPuzzlesPageOpened();
}

void SideMenu::OnMenu_Exit() {
  SetOpen(false);
  device.Quit();
}

void SideMenu::GoTo(PageId _page) {
  SetOpen(false);
  navigator.NavigateToPage(_page, false);
}

}  // namespace piecemeal

#include "shell/page.h"

#include "shell/navigator.h"

namespace piecemeal {

namespace {

/// False for a page of a puzzle or a workshop that has been left since.
bool CanReturnTo(PageId _page, const Navigator& _navigator) {
  switch (_page) {
    case PageId::None: return false;
    case PageId::Puzzle:
    case PageId::Friends:
    case PageId::Info: return _navigator.PageIsInNavigationStack(PageId::Puzzle);
    case PageId::Workshop: return _navigator.PageIsInNavigationStack(PageId::Workshop);
    default: return true;
  }
}

}  // namespace

Page::Page(Shell& _shell, PageId _id, QUrl _layout, std::set<PageId> _notBackTargets)
    : Layer(_shell, std::move(_layout)), id(_id), notBackTargets(std::move(_notBackTargets)) {
  // Nothing would ever lead away from the Loading page again.
  notBackTargets.insert(PageId::Loading);
  shell.navigator.AddPage(*this);
}

void Page::OnClick_Back() {
  Navigator& navigator = shell.navigator;
  navigator.NavigateToPage(CanReturnTo(prevPage, navigator) ? prevPage : PageId::Home, true);
}

void Page::OpenedFrom(PageId _page) {
  if (!IsActive() && !notBackTargets.contains(_page)) prevPage = _page;
}

}  // namespace piecemeal

#include "shell/page.h"

#include "shell/navigator.h"

namespace piecemeal {

Page::Page(Shell& _shell, PageId _id, QUrl _layout, std::set<PageId> _notBackTargets)
    : Layer(_shell, std::move(_layout)), id(_id), notBackTargets(std::move(_notBackTargets)) {
  // Nothing would ever lead away from the Loading page again.
  notBackTargets.insert(PageId::Loading);
  shell.navigator.AddPage(*this);
}

void Page::OnClick_Back() {
  shell.navigator.NavigateToPage(prevPage == PageId::None ? PageId::Home : prevPage, true);
}

void Page::OpenedFrom(PageId _page) {
  if (!IsActive() && !notBackTargets.contains(_page)) prevPage = _page;
}

}  // namespace piecemeal

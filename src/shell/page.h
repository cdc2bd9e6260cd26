#pragma once

#include <set>

#include "shell/layer.h"
#include "shell/page_id.h"

namespace piecemeal {

/// A layer that the navigator shows and hides. During `OnEnable` the navigator's current page is
/// still the one being left.
class Page : public Layer {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("")

 public:
  /// Makes the page known to the navigator. Being opened from one of `_notBackTargets` leaves
  /// `prevPage` as it was.
  Page(Shell& _shell, PageId _id, QUrl _layout, std::set<PageId> _notBackTargets = {});

  PageId Id() const { return id; }

  /// The page's own back control: goes back to `prevPage`, or Home when there is none.
  Q_INVOKABLE virtual void OnClick_Back();

  /// For the navigator, just before it shows this page.
  void OpenedFrom(PageId _page);

 protected:
  PageId prevPage = PageId::None;

 private:
  PageId id;
  std::set<PageId> notBackTargets;
};

}  // namespace piecemeal

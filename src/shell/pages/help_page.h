#pragma once

#include <QVariantList>

#include "shell/pages/contact_us_page.h"

namespace piecemeal {

/// How to play, in one column or two. A topic is a map with "icon", "title" and "text", the last
/// two being terms.
class HelpPage : public PageWithContacts {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("")
  Q_PROPERTY(QVariantList column1 READ Column1 NOTIFY columnsChanged)
  /// Empty in a narrow window.
  Q_PROPERTY(QVariantList column2 READ Column2 NOTIFY columnsChanged)

 public:
  explicit HelpPage(Shell& _shell);

  QVariantList Column1() const { return Column(0); }
  QVariantList Column2() const { return Column(1); }

 signals:
  void columnsChanged();

 private:
  QVariantList Column(std::size_t _column) const;
  void ResolutionChanged();

  std::size_t columnCount = 2;
};

}  // namespace piecemeal

#pragma once

#include "shell/page.h"

namespace piecemeal {

/// A page that sends one request and then goes back. Its fields are empty each time it is shown,
/// and no password stays in it once it is hidden.
class FormPage : public Page {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("")

 public:
  using Page::Page;

 protected:
  virtual void ResetFields() = 0;

  /// Tells the user that it worked, and goes back unless they have already.
  void Conclude(const QString& _term);

 private:
  void OnEnable() final { ResetFields(); }
  void OnDisable() final { ResetFields(); }
};

}  // namespace piecemeal

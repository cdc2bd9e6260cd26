/*
 * Declares the page whose row list the view binds to once; populating refills that same list, so
 * the pointer handed out stays valid while the page lives.
 */
#pragma once

#include "catalogue/puzzle_box_entry.h"
#include "shell/page.h"
#include "shell/row_model.h"

namespace piecemeal {

/// The public catalogue, one tile a picture.
class LibraryPage : public Page {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("")
  Q_PROPERTY(piecemeal::RowList* rows READ Rows CONSTANT)

 public:
  explicit LibraryPage(Shell& _shell);

  void Populate();
  RowModel<PuzzleBoxEntry>* Rows() { return &rows; }

 protected:
  void OnEnable() override;

 private:
  RowModel<PuzzleBoxEntry> rows;
};

}  // namespace piecemeal

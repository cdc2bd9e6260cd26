#pragma once

#include <QImage>

#include "catalogue/puzzle_box_entry.h"
#include "shell/page.h"
#include "shell/picture_intake.h"
#include "shell/requestor.h"
#include "shell/row_model.h"

namespace piecemeal {

/// Lets a host make puzzles of their own pictures, and lists those, newest first.
class CustomPuzzlesPage : public Page, public RequestorListener {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("")
  Q_PROPERTY(piecemeal::RowList* rows READ Rows CONSTANT)
  Q_PROPERTY(piecemeal::PictureIntake* intake READ Intake CONSTANT)
  Q_PROPERTY(bool showMoreShown READ ShowMoreShown NOTIFY changed)
  Q_PROPERTY(bool submitting READ IsSubmitting NOTIFY changed)
  Q_PROPERTY(QImage thumbnail READ Thumbnail NOTIFY changed)
  Q_PROPERTY(QString title MEMBER title NOTIFY changed)
  Q_PROPERTY(QString artist MEMBER artist NOTIFY changed)
  Q_PROPERTY(QString shortDescription MEMBER shortDescription NOTIFY changed)
  Q_PROPERTY(QString link MEMBER link NOTIFY changed)

 public:
  static constexpr int INITIAL_LIST_SIZE = 6;
  static constexpr int LIST_INCREASE_AMOUNT = 6;
  /// A picture with a shorter side is refused.
  static constexpr int MIN_DIM = 800;

  explicit CustomPuzzlesPage(Shell& _shell);

  void Populate();

  Q_INVOKABLE void OnClick_AddPuzzle() { tasks.Start(AddPuzzle_Coroutine()); }
  Q_INVOKABLE void OnClick_RotateClockwise();
  Q_INVOKABLE void OnClick_RotateCounterClockwise();
  Q_INVOKABLE void OnClick_Submit();
  /// Drops the picture and the title. The other texts often suit the next picture too, and stay.
  Q_INVOKABLE void OnClick_Cancel();
  Q_INVOKABLE void ShowMore() { AddEntries(LIST_INCREASE_AMOUNT); }
  void OnClick_Delete(int _puzzleID);
  void RequestorResponse(int _task, int _data, RequestorButton _result) override;

  RowModel<PuzzleBoxEntry>* Rows() { return &rows; }
  PictureIntake* Intake() { return &intake; }
  bool ShowMoreShown() const { return showMoreShown; }
  /// A picture is ready, and the form is shown in place of the add button.
  bool IsSubmitting() const { return !thumbnail.isNull(); }
  /// What will be uploaded.
  QImage Thumbnail() const { return thumbnail; }

  QString title;
  QString artist;
  QString shortDescription;
  QString link;

 signals:
  void changed();

 protected:
  void OnEnable() override { SetThumbnail({}); }

 private:
  enum RequestorTasks { CONFIRM_DELETE };

  void SetThumbnail(QImage _picture);
  void AddEntries(int _amount);
  void AddEntry(const PuzzleInfo& _puzzleInfo, bool _addAtTop);
  int IndexOfEntry(int _puzzleID) const;
  Task AddPuzzle_Coroutine();
  Task SubmitCustomPuzzle_Coroutine();
  Task DeleteCustomPuzzle(int _puzzleID);

  QImage thumbnail;
  bool showMoreShown = false;
  PictureIntake intake;
  RowModel<PuzzleBoxEntry> rows;
  /// The server acts on a request whether or not the page is still shown, so the list must hear the
  /// answer.
  TaskScope requests;
};

}  // namespace piecemeal

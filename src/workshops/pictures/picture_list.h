#pragma once

#include "shell/picture_intake.h"
#include "shell/requestor.h"
#include "shell/row_model.h"
#include "workshops/pictures/image_entry.h"
#include "workshops/pictures/picture_fetcher.h"

namespace piecemeal {

class WorkshopEditor;
struct WorkshopInfo;

/// The pictures that the host keeps for the lobby. The rows change at once, and the web service is
/// told; a new address is stored only when its picture has been seen to load.
class PictureList : public QObject, private RequestorListener {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("")
  Q_PROPERTY(piecemeal::RowList* rows READ Rows CONSTANT)
  Q_PROPERTY(piecemeal::PictureIntake* intake READ Intake CONSTANT)
  Q_PROPERTY(QString addImageURLInput MEMBER addImageURLInput NOTIFY addImageURLInputChanged)

 public:
  static constexpr int MIN_DIM = 1;
  static constexpr QSize THUMBNAIL_SIZE{480, 320};

  struct ImageRows : RowModel<ImageEntry> {
    void SwapWithNext(int _index);
  };

  PictureList(Shell& _shell, WorkshopEditor& _editor);

  /// Adds the workshop's stored addresses. Those that no longer load go without a word.
  void Init(const WorkshopInfo& _workshop);
  void Clear();

  Q_INVOKABLE void OnClick_AddImage();
  Q_INVOKABLE void OnClick_UploadImage();
  void CancelUpload() { upload.StopAll(); }

  // The buttons of the row at `_index`.
  Q_INVOKABLE void LobbyImageSelected(int _index);
  Q_INVOKABLE void LobbyImageRemove(int _index);
  Q_INVOKABLE void LobbyImageMoveUp(int _index);
  Q_INVOKABLE void LobbyImageMoveDown(int _index);

  RowList* Rows() { return &rows; }
  PictureIntake* Intake() { return &intake; }

  ImageRows rows;
  PictureIntake intake;
  QString addImageURLInput;

 signals:
  void addImageURLInputChanged();

 private:
  enum RequestorTasks { REMOVE_IMAGE_URL };
  enum class Origin { Stored, New };

  void AddImageEntry(const QString& _url, Origin _origin);
  Task FinishLoadImage(ImageEntry* _imageEntry, Origin _origin);
  Task UploadImage(int _workshopID);
  void Select(const ImageEntry& _imageEntry);
  void Remove(const ImageEntry& _imageEntry);
  void ClearInput();
  void RequestorResponse(int _task, int _data, RequestorButton _result) override;

  Shell& shell;
  WorkshopEditor& editor;
  PictureFetcher fetcher;
  QString imageURLToRemove;
  TaskScope loadWatches;
  TaskScope upload;
};

}  // namespace piecemeal

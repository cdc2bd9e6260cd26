/*
 * Keeps the host's rows of pictures in step with the addresses stored for the workshop. Typed,
 * uploaded and stored addresses all go through AddImageEntry(), which adds a row at once and
 * starts a task to load its picture. When that task ends, the row either gets its thumbnail or is
 * removed, and a new address is sent to the editor only in the first case. The tasks hold plain
 * pointers to rows, so a row's task has to be stopped before the row goes.
 */
#include "workshops/pictures/picture_list.h"

#include "shell/reply_judge.h"
#include "shell/state/current.h"
#include "workshops/workshop_editor.h"

namespace piecemeal {

namespace {

constexpr int NO_VALUE = WorkshopEditor::NO_VALUE;

QImage ThumbnailOf(const QImage& _picture) {
  const QSize size = _picture.size().scaled(PictureList::THUMBNAIL_SIZE, Qt::KeepAspectRatio);
  // A 4000 by 3000 picture becomes 426 by 320. One of 10000 by 10 would come out as 480 by 0, and
  // scaling to an empty size gives a null image, so each side is kept at 1 or more.
  return _picture.scaled(size.expandedTo({1, 1}), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}  // namespace

void PictureList::ImageRows::SwapWithNext(int _index) {
  // Qt takes the row before which to insert, counted before the move. With index 2, row 3 goes in
  // front of row 2; naming row 3 as the target for row 2 would be no move at all, and Qt refuses
  // it.
  beginMoveRows({}, _index + 1, _index + 1, {}, _index);
  std::swap(rows[_index], rows[_index + 1]);
  endMoveRows();
}

PictureList::PictureList(Shell& _shell, WorkshopEditor& _editor)
    : intake(_shell),
      shell(_shell),
      editor(_editor),
      fetcher(_shell),
      loadWatches(_shell.scheduler),
      upload(_shell.scheduler) {}

void PictureList::Init(const WorkshopInfo& _workshop) {
  for (const QString& url : _workshop.image_urls) AddImageEntry(url, Origin::Stored);
}

void PictureList::Clear() {
  CancelUpload();
  // Has to precede rows.Clear(), or a load that finished later would write to a row that is gone.
  loadWatches.StopAll();
  rows.Clear();
  ClearInput();
}

void PictureList::ClearInput() {
  addImageURLInput.clear();
  emit addImageURLInputChanged();
}

void PictureList::OnClick_AddImage() {
  if (addImageURLInput.isEmpty()) {
    shell.requestor.ShowTerm("Messages/enter_image_url");
    return;
  }
  AddImageEntry(addImageURLInput, Origin::New);
  ClearInput();
}

void PictureList::AddImageEntry(const QString& _url, Origin _origin) {
  if (!shell.current.workshop) return;
  ImageEntry& row = rows.Append(_url);
  if (_url == shell.current.workshop->cur_image_url) Select(row);
  // The handle lets Remove() stop this one load, whereas Clear() stops them all.
  row.loadWatch = loadWatches.Start(FinishLoadImage(&row, _origin));
}

Task PictureList::FinishLoadImage(ImageEntry* _imageEntry, Origin _origin) {
  const QImage picture = co_await fetcher.Fetch(_imageEntry->url);
  if (picture.isNull()) {
    if (_origin == Origin::New) shell.requestor.ShowTerm("Messages/could_not_load_image");
    Remove(*_imageEntry);
    co_return;
  }
  _imageEntry->image = ThumbnailOf(picture);
  emit _imageEntry->changed();
  if (_origin == Origin::New) editor.ModifyQuietly("add_image_url", NO_VALUE, _imageEntry->url);
}

void PictureList::OnClick_UploadImage() {
  if (shell.current.workshop) upload.Start(UploadImage(shell.current.workshop->id));
}

Task PictureList::UploadImage(int _workshopID) {
  const QImage picture = co_await intake.Choose(MIN_DIM);
  if (picture.isNull()) co_return;
  const Reply reply =
      co_await intake.Upload("upload_workshop_image", {{"workshop_id", _workshopID}}, picture,
                             WebService::Identifiers::LAST);
  // The returned address is treated like a typed one: its picture is fetched again, and
  // FinishLoadImage() then sends it to be stored.
  if (shell.replies.Accept(reply, {}, Unlisted::ShowTerm("Messages/error_uploading_image")))
    AddImageEntry(reply["url"].Text(), Origin::New);
}

void PictureList::LobbyImageSelected(int _index) {
  const ImageEntry& row = rows[_index];
  Select(row);
  editor.ModifyAndAnnounce("set_cur_image_url", NO_VALUE, row.url,
                           JsonWriter("workshop_set_cur_image_url").Text("cur_image_url", row.url));
}

void PictureList::Select(const ImageEntry& _imageEntry) {
  for (ImageEntry* row : rows.Rows()) {
    // Rows are compared by identity and not by address text, so just one is marked even when two
    // share a URL.
    row->selected = row == &_imageEntry;
    emit row->changed();
  }
}

void PictureList::LobbyImageMoveUp(int _index) {
  if (_index == 0) return;
  // Sent before the swap, while _index still names this row. For index 2, the editor gets 2 and
  // rows 1 and 2 change places.
  editor.ModifyQuietly("move_image_url_up", _index, rows[_index].url);
  rows.SwapWithNext(_index - 1);
}

void PictureList::LobbyImageMoveDown(int _index) {
  if (_index + 1 == rows.Count()) return;
  editor.ModifyQuietly("move_image_url_down", _index, rows[_index].url);
  rows.SwapWithNext(_index);
}

void PictureList::LobbyImageRemove(int _index) {
  // The address is kept instead of the index, since rows may move or vanish while the question is
  // open.
  imageURLToRemove = rows[_index].url;
  shell.requestor.Confirm(REMOVE_IMAGE_URL, 0, this,
                          shell.Translate("Messages/confirm_remove_image"));
}

void PictureList::RequestorResponse(int /*_task*/, int /*_data*/, RequestorButton _result) {
  if (_result != RequestorButton::LeftButton) return;
  for (const ImageEntry* row : rows.Rows()) {
    if (row->url == imageURLToRemove) Remove(*row);
  }
  editor.ModifyQuietly("remove_image_url", NO_VALUE, imageURLToRemove);
}

void PictureList::Remove(const ImageEntry& _imageEntry) {
  // A picture that was still loading must not be stored after all.
  _imageEntry.loadWatch.Stop();
  // Matching by identity means that when a duplicate fails to load, the other row with that URL
  // stays.
  rows.RemoveFirst([&](const ImageEntry& _row) { return &_row == &_imageEntry; });
}

}  // namespace piecemeal

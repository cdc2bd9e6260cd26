/*
 * Turns the bytes of an uploaded picture into JPEG files and looks after those files on disk.
 * Develop checks and converts without touching the disk; its Print then goes to AddPuzzle or
 * AddWorkshopPicture, which write it. Paths that arrive as text, from a URL or from a caller, are
 * matched against one strict pattern before they are used on the disk.
 */
#include "server/store/gallery.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QRegularExpression>
#include <algorithm>

#include <fmt/format.h>

#include "base/atomic_file.h"
#include "platform/pictures.h"
#include "server/store/secrets.h"
#include "server/store/store.h"

namespace piecemeal::server {
namespace {

constexpr int PICTURE_SIDE = 2048;
constexpr int THUMBNAIL_SIDE = 640;
constexpr int PICTURE_QUALITY = 90;
constexpr int THUMBNAIL_QUALITY = 85;

/// Whether a path of a URL, from its first slash, names a picture that may be served.
bool IsPicturePath(std::string_view _urlPath) {
  // The name may hold only lower-case hex digits, which covers decimal puzzle ids and leaves no
  // room for dots or further slashes. \A and \z tie the pattern to the whole text; a "$" would
  // also accept a line break at the end.
  static const QRegularExpression PICTURE_PATH(
      QString::fromStdString(fmt::format(R"(\A/({}|{}|{})/[0-9a-f]+\.jpg\z)", Gallery::PICTURES,
                                         Gallery::THUMBNAILS, Gallery::WORKSHOP_PICTURES)));
  return PICTURE_PATH.match(QString::fromLatin1(_urlPath)).hasMatch();
}

std::string PathOf(std::string_view _folder, const auto& _name) {
  return fmt::format("{}/{}.jpg", _folder, _name);
}

/// Shrinks the picture until its longer side fits, unless the shorter would fall below `_minSide`.
QImage Shrink(const QImage& _picture, int _side, int _minSide) {
  // The inner braces make std::minmax return values. Without them it would return references to
  // temporaries that are gone by the next line.
  const auto [shorter, longer] = std::minmax({_picture.width(), _picture.height()});
  // The larger scale wins, so _minSide goes before _side: 4000x1000 with sides 2048 and 640 gives
  // max(0.512, 0.64) and becomes 2560x640. A scale of 1 or more returns the picture as it is, so
  // nothing is ever enlarged.
  const double scale = std::max(double(_side) / longer, double(_minSide) / shorter);
  if (scale >= 1) return _picture;
  return _picture.scaled(_picture.size() * scale, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

/// Cameras store the pixels as the sensor saw them, and note which way was up.
QImage Upright(const QImage& _picture, std::string_view _bytes) {
  constexpr std::string_view START_OF_JPEG = "\xFF\xD8";
  if (!_bytes.starts_with(START_OF_JPEG)) return _picture;
  QBuffer file;
  // fromRawData does not copy, so _bytes has to outlive the buffer, which it does within this
  // function.
  file.setData(QByteArray::fromRawData(_bytes.data(), std::ssize(_bytes)));
  const QImageIOHandler::Transformations turn = QImageReader(&file, "jpeg").transformation();
  constexpr double QUARTER_TURN = 90;
  // Mirroring comes before the turn, as Qt defines the combined flags. Mirror and flip together
  // make a half turn, and with the quarter turn added they make 270 degrees.
  return _picture
      .mirrored(turn.testFlag(QImageIOHandler::TransformationMirror),
                turn.testFlag(QImageIOHandler::TransformationFlip))
      .transformed(QTransform().rotate(
          turn.testFlag(QImageIOHandler::TransformationRotate90) ? QUARTER_TURN : 0));
}

/// The pixels alone, on white: JPEG has no transparency, and the encoder would copy a file's texts.
QImage OnFreshPaper(const QImage& _picture) {
  QImage paper(_picture.size(), QImage::Format_RGB32);
  // A new QImage has undefined pixels, and transparent parts of the picture would let them show.
  paper.fill(Qt::white);
  // The painter is a temporary that ends with this statement, so painting is finished before the
  // paper is returned.
  QPainter(&paper).drawImage(paper.rect(), _picture);
  return paper;
}

}  // namespace

std::optional<Gallery::Print> Gallery::Develop(std::string_view _bytes, int _minSide,
                                               int _maxSide) {
  const std::optional<QSize> size = ReadPictureSize(_bytes);
  if (!size) return std::nullopt;
  const auto [shorter, longer] = std::minmax({size->width(), size->height()});
  // Judged by the size alone, before decoding, so that a picture outside the limits never costs
  // the memory for its pixels.
  if (shorter < _minSide || longer > _maxSide) return std::nullopt;
  const QImage decoded = DecodePicture(_bytes);
  if (decoded.isNull()) return std::nullopt;

  // The size in the Print is that of the finished picture. A 4000x3000 photograph marked with a
  // quarter turn shrinks to 2048x1536 and is then stored as 1536x2048, if _minSide allows. Its
  // thumbnail is made from that result and so is upright too.
  const QImage picture = OnFreshPaper(Upright(Shrink(decoded, PICTURE_SIDE, _minSide), _bytes));
  return Print{
      .picture = EncodeJpeg(picture, PICTURE_QUALITY),
      .thumbnail = EncodeJpeg(Shrink(picture, THUMBNAIL_SIDE, _minSide), THUMBNAIL_QUALITY),
      .width = picture.width(),
      .height = picture.height()};
}

Puzzle Gallery::AddPuzzle(Tables& _db, Puzzle _puzzle, const Print& _print) {
  _puzzle.width = _print.width;
  _puzzle.height = _print.height;
  // The row comes first because its id names the files. If a Write then throws, the row has
  // already been added.
  _puzzle.id = _db.puzzles.Add(_puzzle);
  Write(PathOf(PICTURES, _puzzle.id), _print.picture);
  Write(PathOf(THUMBNAILS, _puzzle.id), _print.thumbnail);
  return _puzzle;
}

void Gallery::DeletePicturesOf(int _puzzleID) {
  for (const std::string_view kind : {PICTURES, THUMBNAILS}) {
    // A file that is already gone is no error for remove; other failures throw.
    std::filesystem::remove(folder / PathOf(kind, _puzzleID));
  }
}

std::string Gallery::AddWorkshopPicture(const Print& _print) {
  std::string path = PathOf(WORKSHOP_PICTURES, RandomToken());
  Write(path, _print.picture);
  return path;
}

std::optional<std::string> Gallery::WorkshopPicturePath(std::string_view _url) {
  const std::string folderInUrl = fmt::format("/{}/", WORKSHOP_PICTURES);
  // The last match is taken, so a host or a base path may stand in front. What follows must be the
  // whole picture path: a query after ".jpg" gives nothing.
  const std::size_t at = _url.rfind(folderInUrl);
  if (at == std::string_view::npos) return std::nullopt;
  const std::string_view path = _url.substr(at);
  if (!IsPicturePath(path)) return std::nullopt;
  // Without its first slash this has the form that AddWorkshopPicture returns.
  return std::string(path.substr(1));
}

void Gallery::DeleteWorkshopPicture(std::string_view _path) {
  if (const auto file = FileAt("/" + std::string(_path))) std::filesystem::remove(*file);
}

std::optional<std::filesystem::path> Gallery::FileAt(std::string_view _urlPath) const {
  if (!IsPicturePath(_urlPath)) return std::nullopt;
  // The slash has to go: joining a path that starts with one would replace the folder instead of
  // extending it.
  return folder / _urlPath.substr(1);
}

void Gallery::Write(const std::string& _path, std::string_view _bytes) const {
  // Empty bytes count as a failed encoding, so that no empty file is stored as a picture.
  if (_bytes.empty()) throw std::runtime_error("cannot encode " + _path);
  if (const std::error_code error = WriteFileAtomically(folder / _path, _bytes)) {
    throw std::system_error(error, "cannot write " + _path);
  }
}

}  // namespace piecemeal::server

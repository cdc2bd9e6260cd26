#include "shell/picture_intake.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QThreadPool>
#include <future>

#include "base/log.h"
#include "platform/pictures.h"
#include "shell/picture_cache.h"
#include "shell/progress_overlay.h"
#include "shell/requestor.h"
#include "shell/shell.h"

namespace piecemeal {
namespace {

constexpr qint64 MAX_FILE_BYTES = qint64{256} << 20;

struct Prepared {
  /// As the file has it. Invalid when the file is no picture.
  QSize originalSize;
  QImage picture;
};

/// The work must own all that it uses: it runs to its end even if the task does not.
template <class Result>
TaskOf<Result> OffThread(std::function<Result()> _work) {
  const auto job = std::make_shared<std::packaged_task<Result()>>(std::move(_work));
  std::future<Result> result = job->get_future();
  QThreadPool::globalInstance()->start([job] { (*job)(); });
  while (result.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
    co_await NextFrame();
  co_return result.get();
}

/// `_stored` is the file's own size: a very large picture comes decoded at a fraction of it.
QImage ScaleDown(const QImage& _picture, QSize _stored) {
  const QSize limit(PictureIntake::MAX_DIM, PictureIntake::MAX_DIM);
  if (_stored.boundedTo(limit) == _stored) return _picture;
  const QSize size = _stored.scaled(limit, Qt::KeepAspectRatio).expandedTo({1, 1});
  return _picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

/// A camera stores its sensor's rows, and notes how it was held. Mirrored pictures are left as they
/// are.
QImage TurnUpright(const QImage& _picture, QByteArray _file) {
  QBuffer buffer(&_file);
  switch (QImageReader(&buffer).transformation().toInt()) {
    case QImageIOHandler::TransformationRotate90: return RotateTexture(_picture, true);
    case QImageIOHandler::TransformationRotate180:
      return RotateTexture(RotateTexture(_picture, false), false);
    case QImageIOHandler::TransformationRotate270: return RotateTexture(_picture, false);
    default: return _picture;
  }
}

/// The whole file, if it is an ordinary file small enough to be a picture.
std::optional<QByteArray> ReadFile(const QString& _path) {
  // A pipe or a device would never come to an end.
  QFile file(_path);
  if (!QFileInfo(file).isFile() || file.size() > MAX_FILE_BYTES || !file.open(QFile::ReadOnly))
    return std::nullopt;
  return file.readAll();
}

/// Runs off the main thread.
Prepared Prepare(const QString& _path) {
  const std::optional<QByteArray> bytes = ReadFile(_path);
  if (!bytes) return {};
  const std::string_view contents(bytes->constData(), static_cast<std::size_t>(bytes->size()));
  const QImage decoded = DecodePicture(contents);
  if (decoded.isNull()) return {};

  const QSize stored = ReadPictureSize(contents).value();
  // Eight bits a channel keep the upload small, whatever the file had.
  const QImage::Format format =
      decoded.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32;
  const QImage small = ScaleDown(decoded, stored).convertToFormat(format);
  return {stored, TurnUpright(small, *bytes)};
}

}  // namespace

QUrl PictureIntake::PicturesFolder() {
  const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
  return QUrl::fromLocalFile(QFileInfo(pictures).isDir() ? pictures : QDir::homePath());
}

TaskOf<QImage> PictureIntake::Choose(int _minDim) {
  const std::optional<QString> path = co_await AskForFile();
  if (!path) co_return {};
  Log::Info("Image path: {}", *path);

  ProgressOverlay& overlay = shell.progressOverlay;
  overlay.Show();
  const QScopeGuard hideOverlay([&overlay] { overlay.Hide(); });
  const Prepared prepared = co_await OffThread<Prepared>([path = *path] { return Prepare(path); });
  if (prepared.picture.isNull()) {
    shell.requestor.ShowTerm("Messages/custom_puzzle_image_error");
    co_return {};
  }

  const QSize size = prepared.originalSize;
  Log::Info("Uploaded image width: {}, height: {}", size.width(), size.height());
  if (size.width() < _minDim || size.height() < _minDim) {
    shell.requestor.ShowMessage(shell.Translate("Messages/custom_puzzle_image_too_small",
                                                {{"MIN_DIM", QString::number(_minDim)}}));
    co_return {};
  }
  co_return prepared.picture;
}

TaskOf<std::optional<QString>> PictureIntake::AskForFile() {
  const int request = ++latestRequest;
  answer.reset();
  emit browseRequested();
  co_await Until([this, request] { return answer || request != latestRequest; });
  if (request != latestRequest || answer->isEmpty()) co_return std::nullopt;
  co_return answer->toLocalFile();
}

TaskOf<Reply> PictureIntake::Upload(QString _endpoint, Params _fields, QImage _picture,
                                    WebService::Identifiers _identifiers) {
  ProgressOverlay& overlay = shell.progressOverlay;
  overlay.Show();
  const QScopeGuard hideOverlay([&overlay] { overlay.Hide(); });
  // The picture is encoded while the overlay turns, and then sent with the progress shown.
  std::string png = co_await OffThread<std::string>([_picture] { return EncodePng(_picture); });
  _fields.emplace_back("imageUpload", std::move(png), "image.png", "image/png");

  overlay.DisplayProgress(0);
  Reply reply = co_await shell.web.PostMultipart(
      _endpoint, _fields, [&overlay](float _sent) { overlay.DisplayProgress(_sent); },
      _identifiers);
  // The body of an error status may come from a proxy, and says nothing about the picture.
  if (reply.http.IsHttpError()) co_return Reply({.status = reply.http.status});
  co_return reply;
}

}  // namespace piecemeal

/*
 * Looks for a picture on disk first and over HTTP second, and gives a null image when neither
 * yields one. A load by path compares the version kept in preferences with the one asked for,
 * reads the file if that is recent enough, and otherwise starts or joins a download.
 * `downloadingFiles` lets callers that want the same path share one fetch. `Deliver` puts a result
 * into its slot unless a newer request has overtaken it. `DownloadURLToTexture` stands apart, for
 * it neither reads nor writes the cached files.
 */
#include "shell/picture_cache.h"

#include <QFileInfo>
#include <QTransform>

#include "base/atomic_file.h"
#include "base/log.h"
#include "base/secure_random.h"
#include "platform/files.h"
#include "platform/http.h"
#include "platform/pictures.h"
#include "platform/platform.h"
#include "platform/preferences.h"
#include "shell/picture_slot.h"

namespace piecemeal {

namespace {

constexpr double READ_RETRY_INTERVAL = 0.1;
constexpr double READ_RETRY_PERIOD = 10;
constexpr double LONGEST_WAIT_FOR_OTHERS = 60;
constexpr std::size_t MAX_PICTURE_BYTES = std::size_t{32} << 20;
constexpr std::uint32_t CACHE_BUSTER_BOUND = 999999;

QString VersionKey(const QString& _filePath) { return "version_" + _filePath; }

QString ErrorText(const HttpResponse& _response) {
  if (_response.IsNetworkError()) return _response.networkError;
  if (_response.IsHttpError()) return "HTTP status " + QString::number(_response.status);
  return "Not a picture that can be shown";
}

QImage PictureIn(const HttpResponse& _response) {
  return _response.Succeeded() ? DecodePicture(_response.body) : QImage();
}

/// A download that broke off decodes as a tiny picture, or as one whose bottom is a flat grey.
bool AppearsCorrupt(const QImage& _picture) {
  constexpr int LARGEST_STUB = 32;
  constexpr int DARKEST_GREY = 52;
  constexpr int LIGHTEST_GREY = 203;
  constexpr int BOTTOM_SHARE = 20;
  if (_picture.width() <= LARGEST_STUB || _picture.height() <= LARGEST_STUB) return true;

  const auto aboveBottom = [&](int _rows) {
    return _picture.pixel(_picture.width() / 2, _picture.height() - 1 - _rows);
  };
  const QRgb bottom = aboveBottom(0);
  // Only middling greys are suspect, so a picture with a plain black or white lower edge is kept.
  if (!qIsGray(bottom) || qRed(bottom) < DARKEST_GREY || qRed(bottom) > LIGHTEST_GREY) return false;
  // Compares pixels in the middle column only. At a height of 400 that is 400 / 20 + 1 = 21 rows
  // above the last, and one that differs is enough to accept the picture.
  for (int rows = 1; rows <= _picture.height() / BOTTOM_SHARE + 1; ++rows) {
    if (aboveBottom(rows) != bottom) return false;
  }
  return true;
}

}  // namespace

QImage RotateTexture(const QImage& _originalTexture, bool _clockwise) {
  constexpr int QUARTER_TURN = 90;
  return _originalTexture.transformed(
      QTransform().rotate(_clockwise ? QUARTER_TURN : -QUARTER_TURN));
}

PictureCache::PictureCache(const Platform& _platform, QString _baseUrl, Scheduler& _scheduler)
    : platform(_platform), baseUrl(std::move(_baseUrl)), tasks(_scheduler) {}

TaskOf<QImage> PictureCache::LoadOrDownloadToTexture(QString _filePath, std::int64_t _version) {
  const std::optional<QString> file = platform.files.Resolve(_filePath);
  if (!file) co_return {};

  const QString key = VersionKey(_filePath);
  // A file stored as version 3 serves requests for 2 or 3, while a request for 4 downloads.
  if (platform.preferences.HasKey(key) && platform.preferences.GetInt(key) >= _version) {
    QImage cached = co_await LoadTexture2D(*file);
    if (!cached.isNull() && !AppearsCorrupt(cached)) co_return cached;
    if (!cached.isNull()) {
      Log::Warning("Loaded image {} appears to be corrupt. Re-downloading.", _filePath);
    }
  }
  QImage fresh = co_await AwaitDownload(_filePath, _version);
  if (!fresh.isNull()) co_return fresh;
  // When the download fails, an outdated or suspect file is still better than no picture, so
  // whatever is on disk is returned unchecked.
  co_return co_await LoadTexture2D(*file);
}

TaskOf<QImage> PictureCache::AwaitDownload(QString _filePath, std::int64_t _version) {
  const auto [entry, first] = downloadingFiles.try_emplace(_filePath, std::make_shared<Download>());
  // This copy keeps the result alive after `DownloadFile` has erased the map entry.
  const std::shared_ptr<Download> download = entry->second;
  // The download is the cache's own, so it goes on for the others when its first asker has gone.
  if (first) tasks.Start(DownloadFile(_filePath, _version, download));

  const double deadline = tasks.Clock().UnscaledTime() + LONGEST_WAIT_FOR_OTHERS;
  // The caller that started the download waits until it is done. Those that joined give up after
  // `LONGEST_WAIT_FOR_OTHERS` seconds and get a null image.
  while (!download->done && (first || tasks.Clock().UnscaledTime() <= deadline)) {
    co_await NextFrame();
  }
  co_return download->picture;
}

Task PictureCache::DownloadFile(QString _filePath, std::int64_t _version,
                                std::shared_ptr<Download> _download) {
  const QString url =
      baseUrl + _filePath + "?r=" + QString::number(SecureRandomBelow(CACHE_BUSTER_BOUND));
  const HttpResponse response =
      co_await platform.http.Fetch({.url = url, .maxBytes = MAX_PICTURE_BYTES});

  // Only bytes that decode may replace the cached file.
  _download->picture = PictureIn(response);
  if (_download->picture.isNull()) {
    Log::Error("Error when downloading file {}: {}", _filePath, ErrorText(response));
  } else if (const std::error_code error = platform.files.Write(_filePath, response.body)) {
    Log::Error("Could not write {}: {}", _filePath, error.message());
  } else {
    Log::Info("File {} successfully downloaded and saved to {}", _filePath,
              platform.files.Resolve(_filePath).value_or(QString()));
    // Recorded only after the write succeeded. After a failed write the old version stands, so the
    // next request for the newer one downloads again, though this time the callers still get the
    // picture.
    platform.preferences.SetInt(VersionKey(_filePath), _version);
  }
  // Set on failure too, or the first caller would wait for ever. Erasing the entry lets a later
  // request start a new download.
  _download->done = true;
  downloadingFiles.erase(_filePath);
}

TaskOf<QImage> PictureCache::LoadTexture2D(QString _path) {
  if (!QFileInfo(_path).isFile()) {
    Log::Info("The file {} does not exist.", _path);
    co_return {};
  }
  const double deadline = tasks.Clock().UnscaledTime() + READ_RETRY_PERIOD;
  while (tasks.Clock().UnscaledTime() <= deadline) {
    // Only a failed read is tried again; bytes that do not decode give a null image at once.
    if (const auto bytes = ReadWholeFile(_path.toStdString())) co_return DecodePicture(*bytes);
    co_await Seconds(READ_RETRY_INTERVAL);
  }
  Log::Warning("The file {} cannot be read.", _path);
  co_return {};
}

TaskOf<QImage> PictureCache::DownloadURLToTexture(QString _url, int _numAttempts) {
  for (int attempt = 0; attempt < _numAttempts; ++attempt) {
    const HttpResponse response =
        co_await platform.http.Fetch({.url = _url, .maxBytes = MAX_PICTURE_BYTES});
    if (QImage picture = PictureIn(response); !picture.isNull()) co_return picture;
    Log::Warning("Could not get the picture at {}: {}", _url, ErrorText(response));
    // The same bytes would be no better the next time.
    if (response.Succeeded()) break;
  }
  co_return {};
}

void PictureCache::LoadOrDownloadToImage(const QString& _filePath, PictureSlot& _image,
                                         std::int64_t _version) {
  tasks.Start(Deliver(LoadOrDownloadToTexture(_filePath, _version), &_image));
}

Task PictureCache::Deliver(TaskOf<QImage> _picture, QPointer<PictureSlot> _image) {
  // Each request takes the slot's next number. If request 1 finishes after request 2 has begun, it
  // finds 2 in the slot and is dropped. The `QPointer` turns null if the slot is destroyed during
  // the wait.
  const int request = ++_image->latestRequest;
  QImage picture = co_await _picture;
  if (!picture.isNull() && _image && _image->latestRequest == request) {
    _image->SetImage(std::move(picture));
  }
}

}  // namespace piecemeal

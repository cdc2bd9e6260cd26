#pragma once

#include <QImage>
#include <QPointer>
#include <QString>
#include <map>
#include <memory>

#include "base/task.h"

namespace piecemeal {

class PictureSlot;
struct Platform;

/// Turns the picture a quarter turn.
QImage RotateTexture(const QImage& _originalTexture, bool _clockwise);

/// Gets pictures: the catalogue's by way of files on the device, others straight from an address.
/// The tasks give a null picture on failure, having logged why.
class PictureCache {
 public:
  static constexpr int NUM_IMAGE_DOWNLOAD_ATTEMPTS = 3;

  PictureCache(const Platform& _platform, QString _baseUrl, Scheduler& _scheduler);

  /// The picture at `_filePath` under the base URL, downloaded only if the device has no sound copy
  /// of at least `_version`. When the download fails, an older copy serves.
  TaskOf<QImage> LoadOrDownloadToTexture(QString _filePath, std::int64_t _version);
  /// The same, returning at once. On failure the slot keeps what it had; it may be destroyed in the
  /// meantime.
  void LoadOrDownloadToImage(const QString& _filePath, PictureSlot& _image, std::int64_t _version);
  /// From any http or https address, uncached.
  TaskOf<QImage> DownloadURLToTexture(QString _url, int _numAttempts = NUM_IMAGE_DOWNLOAD_ATTEMPTS);

 private:
  /// Shared by all who want the file while it is on its way.
  struct Download {
    bool done = false;
    QImage picture;
  };

  /// From a full path on the device.
  TaskOf<QImage> LoadTexture2D(QString _path);
  TaskOf<QImage> AwaitDownload(QString _filePath, std::int64_t _version);
  Task DownloadFile(QString _filePath, std::int64_t _version, std::shared_ptr<Download> _download);
  Task Deliver(TaskOf<QImage> _picture, QPointer<PictureSlot> _image);

  const Platform& platform;
  QString baseUrl;
  std::map<QString, std::shared_ptr<Download>> downloadingFiles;
  TaskScope tasks;
};

}  // namespace piecemeal

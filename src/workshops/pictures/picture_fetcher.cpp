#include "workshops/pictures/picture_fetcher.h"

#include <QUrl>

#include "shell/app_settings.h"
#include "shell/picture_cache.h"
#include "shell/shell.h"

namespace piecemeal {

namespace {

/// A host who sits at the server's own machine is given loopback addresses for uploads, and on any
/// other machine those lead nowhere.
QString AsSeenFromHere(const QString& _url, const QString& _baseUrl) {
  const QUrl url(_url);
  const bool loopback = QStringList{"127.0.0.1", "::1", "localhost"}.contains(url.host());
  const bool upload = url.path().startsWith("/workshop_images/");
  return loopback && upload ? _baseUrl + "workshop_images/" + url.fileName(QUrl::FullyEncoded)
                            : _url;
}

}  // namespace

TaskOf<QImage> PictureFetcher::Fetch(QString _url) {
  QImage picture;
  TaskScope download(shell.scheduler);
  download.Start(Download(_url, &picture));

  const double deadline = shell.clock.UnscaledTime() + MAX_WAIT;
  while (picture.isNull() && shell.clock.UnscaledTime() < deadline) co_await Seconds(CHECK_PERIOD);
  co_return picture;
}

Task PictureFetcher::Download(QString _url, QImage* _picture) {
  *_picture =
      co_await shell.pictures.DownloadURLToTexture(AsSeenFromHere(_url, shell.settings.baseUrl));
}

}  // namespace piecemeal

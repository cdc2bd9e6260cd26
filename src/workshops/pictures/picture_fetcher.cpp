#include "workshops/pictures/picture_fetcher.h"

#include "shell/picture_cache.h"
#include "shell/shell.h"

namespace piecemeal {

TaskOf<QImage> PictureFetcher::Fetch(QString _url) {
  QImage picture;
  TaskScope download(shell.scheduler);
  download.Start(Download(_url, &picture));

  const double deadline = shell.clock.UnscaledTime() + MAX_WAIT;
  while (picture.isNull() && shell.clock.UnscaledTime() < deadline) co_await Seconds(CHECK_PERIOD);
  co_return picture;
}

Task PictureFetcher::Download(QString _url, QImage* _picture) {
  *_picture = co_await shell.pictures.DownloadURLToTexture(_url);
}

}  // namespace piecemeal

#pragma once

#include <QImage>

#include "shell/click_responder.h"
#include "workshops/pictures/picture_fetcher.h"
#include "workshops/pictures/zoom_rect.h"

namespace piecemeal {

class Json;

/// The picture that the host is showing to everybody, in its zoom view.
class LobbyPicture : public QObject, private ClickResponderListener {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("")
  Q_PROPERTY(QImage image READ Image NOTIFY changed)
  Q_PROPERTY(bool loading READ Loading NOTIFY changed)
  Q_PROPERTY(piecemeal::ZoomRect* zoomRect READ Zoom CONSTANT)

 public:
  explicit LobbyPicture(Shell& _shell);

  /// Blanks the lobby, gives up any picture that is still loading, and loads this one, if any.
  void ShowLobbyImage(const QString& _url);
  void SetCurImageURLEventReceived(const Json& _eventNode);
  /// Once a frame while the lobby is shown.
  void Update();

  QImage Image() const { return image; }
  bool Loading() const { return loading; }
  ZoomRect* Zoom() { return &zoomRect; }

 signals:
  void changed();

 private:
  Task ShowLobbyImage_Coroutine(QString _url);
  void SetImage(QImage _image, bool _loading);
  void ClickHandler(QPointF /*_position*/) override {}
  void DoubleClickHandler(QPointF /*_position*/) override { zoomRect.SetToDefaultView(); }

  Shell& shell;
  PictureFetcher fetcher;
  ZoomRect zoomRect;
  ClickResponder clickResponder;
  QImage image;
  bool loading = false;
  TaskScope tasks;
};

}  // namespace piecemeal

/*
 * Shows one picture at a time in a zoomable view, and loads it in a task of its own. Each new
 * address, whether from the page or from an event, goes through ShowLobbyImage(), which replaces
 * the picture and any load in progress. Update() has to run each frame, as it feeds both the
 * zooming and the detection of the double click that restores the default view.
 */
#include "workshops/pictures/lobby_picture.h"

#include "base/json.h"
#include "platform/input.h"
#include "platform/platform.h"
#include "shell/shell.h"
#include "shell/state/current.h"

namespace piecemeal {

LobbyPicture::LobbyPicture(Shell& _shell)
    : shell(_shell),
      fetcher(_shell),
      zoomRect(_shell),
      clickResponder(_shell.clock, _shell.platform.device),
      tasks(_shell.scheduler) {
  clickResponder.SetListener(this);
}

void LobbyPicture::SetCurImageURLEventReceived(const Json& _eventNode) {
  const WorkshopRef& workshop = shell.current.workshop;
  if (!workshop) return;
  workshop->cur_image_url = _eventNode["cur_image_url"].Text();
  ShowLobbyImage(workshop->cur_image_url);
}

void LobbyPicture::ShowLobbyImage(const QString& _url) {
  // Comes first, so that a slow download of the previous address cannot put its picture over the
  // new one.
  tasks.StopAll();
  // A JSON null reads as this word.
  const bool wanted = !_url.isEmpty() && _url != "null";
  SetImage({}, wanted);
  if (wanted) tasks.Start(ShowLobbyImage_Coroutine(_url));
}

// The address is taken by value because the coroutine outlives the call, and a reference could
// dangle once it is suspended.
Task LobbyPicture::ShowLobbyImage_Coroutine(QString _url) {
  // A fetch that timed out gives a null image, so the loading sign goes out and the lobby stays
  // blank.
  SetImage(co_await fetcher.Fetch(_url), false);
}

void LobbyPicture::SetImage(QImage _image, bool _loading) {
  image = std::move(_image);
  loading = _loading;
  // A null image has the size 0 by 0, which sets the zoom scale to 0 and makes ZoomRect::Update()
  // return at once.
  zoomRect.SetContentRefSize(image.size());
  emit changed();
}

void LobbyPicture::Update() {
  zoomRect.Update();

  const Input& input = shell.platform.input;
  const std::vector<Touch>& touches = input.Touches();
  const auto oneFingerHas = [&](TouchPhase _phase) {
    return touches.size() == 1 && touches.front().phase == _phase;
  };
  const QPointF point(input.PointerPosition().x, input.PointerPosition().y);
  if (zoomRect.MousePressedOnView() ||
      (oneFingerHas(TouchPhase::Began) && zoomRect.BeganOnView(touches.front())))
    clickResponder.OnPointerDown(point);
  // A release counts wherever it happens, since a press that began on the view may end outside it.
  if (input.Released(MouseButton::Left) || oneFingerHas(TouchPhase::Ended))
    clickResponder.OnPointerUp(point);
}

}  // namespace piecemeal

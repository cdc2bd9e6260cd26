#pragma once

#include <QImage>
#include <optional>

#include "platform/desktop/render/gl_objects.h"

namespace piecemeal {

/// The texture of whichever picture a place in the scene holds at the moment.
class PictureTexture {
 public:
  explicit PictureTexture(Gl& _gl) : gl(_gl) {}

  /// Uploads the picture if it is a new one, opaque and with its top row at texture coordinate 0. A
  /// null picture frees the texture and gives none.
  const GlTexture* Show(const QImage& _picture);

 private:
  Gl& gl;
  qint64 shownKey = 0;
  std::optional<GlTexture> texture;
};

}  // namespace piecemeal

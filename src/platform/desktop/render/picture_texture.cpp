/*
 * Keeps one texture in step with an image, and uploads again only when the image's cache key
 * changes.
 */
#include "platform/desktop/render/picture_texture.h"

#include <algorithm>

namespace piecemeal {
namespace {

/// A larger texture costs hundreds of megabytes and shows next to nothing more.
constexpr GLint LONGEST_SIDE = 4096;

}  // namespace

const GlTexture* PictureTexture::Show(const QImage& _picture) {
  if (_picture.cacheKey() != shownKey) {
    shownKey = _picture.cacheKey();
    // Frees the old texture before the new one is made, so pointers returned earlier dangle from
    // here on.
    texture.reset();
    if (!_picture.isNull()) {
      GLint limit = 0;
      gl.glGetIntegerv(GL_MAX_TEXTURE_SIZE, &limit);
      limit = std::min(limit, LONGEST_SIDE);
      // Each side is bounded by itself: at a limit of 4096, 8000 x 3000 becomes 4096 x 3000.
      const QImage pixels = _picture
                                .scaled(_picture.size().boundedTo({limit, limit}),
                                        Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                .convertToFormat(QImage::Format_RGBX8888);
      texture.emplace(gl, glm::ivec2(pixels.width(), pixels.height()), pixels.constBits());
      texture->GenerateMipmaps();
    }
  }
  return texture ? &*texture : nullptr;
}

}  // namespace piecemeal

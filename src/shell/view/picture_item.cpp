/*
 * Draws a QImage as one textured rectangle in the scene graph. Changes of picture, crop or size
 * merely request an update; `updatePaintNode` then does the work, and uploads a new texture only
 * when the picture itself has changed.
 */
#include "shell/view/picture_item.h"

#include <QQuickWindow>
#include <QSGImageNode>

namespace piecemeal {
namespace {

/// The largest rectangle of the given shape that fits into the middle of a space.
QRectF Centered(const QSizeF& _shape, const QSizeF& _space) {
  // A 400x200 shape in a 100x100 space becomes 100x50, placed at (0, 25).
  const QSizeF size = _shape.scaled(_space, Qt::KeepAspectRatio);
  return {QPointF(_space.width() - size.width(), _space.height() - size.height()) / 2, size};
}

}  // namespace

PictureItem::PictureItem(QQuickItem* _parent) : QQuickItem(_parent) {
  setFlag(ItemHasContents);
  connect(this, &PictureItem::cropChanged, this, &QQuickItem::update);
}

void PictureItem::SetImage(const QImage& _image) {
  // Copies that share their pixels have the same key, so setting the same picture again costs
  // nothing.
  if (_image.cacheKey() == image.cacheKey()) return;
  image = _image;
  emit imageChanged();
  update();
}

qreal PictureItem::GetAspect() const {
  return image.isNull() ? 1 : qreal(image.width()) / image.height();
}

QSGNode* PictureItem::updatePaintNode(QSGNode* _old, UpdatePaintNodeData* /*_data*/) {
  // Takes over the old node, so that it is deleted on the early return and on replacement.
  std::unique_ptr<QSGImageNode> node(static_cast<QSGImageNode*>(_old));
  if (image.isNull() || size().isEmpty()) return nullptr;

  if (!node || uploadedKey != image.cacheKey()) {
    node.reset(window()->createImageNode());
    node->setTexture(window()->createTextureFromImage(image, QQuickWindow::TextureHasMipmaps));
    node->setOwnsTexture(true);
    node->setFiltering(QSGTexture::Linear);
    node->setMipmapFiltering(QSGTexture::Linear);
    uploadedKey = image.cacheKey();
  }
  // The texture may be smaller than the picture, where the graphics card has a limit.
  const QSizeF pixels = node->texture()->textureSize();
  node->setRect(crop ? boundingRect() : Centered(pixels, size()));
  // With `crop` the roles swap: a 100x100 item shows the middle 200x200 of a 400x200 texture.
  node->setSourceRect(crop ? Centered(size(), pixels) : QRectF({}, pixels));
  return node.release();
}

void PictureItem::geometryChange(const QRectF& _new, const QRectF& _old) {
  QQuickItem::geometryChange(_new, _old);
  if (_new.size() != _old.size()) update();
}

}  // namespace piecemeal

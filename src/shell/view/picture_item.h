#pragma once

#include <QImage>
#include <QQuickItem>

namespace piecemeal {

/// Shows a picture that C++ holds: whole and centred, or with `crop` filling the item.
class PictureItem : public QQuickItem {
  Q_OBJECT
  QML_NAMED_ELEMENT(Picture)
  Q_PROPERTY(QImage image MEMBER image WRITE SetImage NOTIFY imageChanged)
  Q_PROPERTY(bool crop MEMBER crop NOTIFY cropChanged)
  Q_PROPERTY(bool empty READ IsEmpty NOTIFY imageChanged)
  /// Width over height; 1 while there is no picture.
  Q_PROPERTY(qreal aspect READ GetAspect NOTIFY imageChanged)

 public:
  explicit PictureItem(QQuickItem* _parent = nullptr);

  void SetImage(const QImage& _image);
  bool IsEmpty() const { return image.isNull(); }
  qreal GetAspect() const;

 signals:
  void imageChanged();
  void cropChanged();

 protected:
  QSGNode* updatePaintNode(QSGNode* _old, UpdatePaintNodeData* _data) override;
  void geometryChange(const QRectF& _new, const QRectF& _old) override;

 private:
  QImage image;
  bool crop = false;
  qint64 uploadedKey = 0;
};

}  // namespace piecemeal

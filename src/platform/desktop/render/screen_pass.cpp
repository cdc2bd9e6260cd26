/*
 * Paints the name labels and the selection box flat on the screen, in a space measured in pixels
 * instead of the scene's perspective. A label is lettered once with Qt's painter, uploaded as a
 * texture and kept under its text, so later frames only draw a panel with it. A texture is dropped
 * when no label in the scene bears its text or when the pixel density changes. The lettering reads
 * the stored density, so `Draw` settles that before it asks for a texture.
 */
#include "platform/desktop/render/screen_pass.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

namespace piecemeal {
namespace {

// In units of the viewport.
constexpr int LABEL_FONT_SIZE = 14;
constexpr qreal LABEL_HEIGHT = 26;
constexpr qreal LABEL_PADDING = 11;
constexpr qreal LABEL_LONGEST_TEXT = 220;
constexpr qreal LABEL_BORDER = 1.5;
constexpr float SELECTION_BORDER = 2;

// The bytes run alpha, red, green, blue: 0xE6 is 230 of 255, a background about 90% opaque.
constexpr QRgb LABEL_BACKGROUND = 0xE6332014;
constexpr QRgb LABEL_ACCENT = 0xFFFF7917;
constexpr QRgb LABEL_TEXT = 0xFFFFF8EE;
constexpr glm::vec4 SELECTION_COLOR{1, 0.93F, 0.62F, 1};
constexpr float SELECTION_FILL = 0.16F;

QImage LetterLabel(const QString& _name, qreal _density) {
  QFont font = QGuiApplication::font();
  font.setPixelSize(LABEL_FONT_SIZE);
  font.setWeight(QFont::DemiBold);
  const QFontMetricsF metrics(font);
  const QString text = metrics.elidedText(_name.simplified(), Qt::ElideRight, LABEL_LONGEST_TEXT);
  const QRectF whole(0, 0, metrics.horizontalAdvance(text) + 2 * LABEL_PADDING, LABEL_HEIGHT);

  // Text 100 units wide at density 2 gives (100 + 22) * 2 = 244 by 52 pixels. At four bytes to a
  // pixel the rows have no padding, so the bits can be handed over as one block.
  QImage image((whole.size() * _density).toSize(), QImage::Format_RGBA8888_Premultiplied);
  // Lets everything below be laid out in viewport units. It must be set before the painter opens
  // the image.
  image.setDevicePixelRatio(_density);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor::fromRgba(LABEL_ACCENT), LABEL_BORDER));
  painter.setBrush(QColor::fromRgba(LABEL_BACKGROUND));
  // The pen straddles the outline, so 0.75 of its 1.5 units falls outside; the inset keeps that
  // from being cut off.
  const QRectF pill = whole.adjusted(LABEL_BORDER, LABEL_BORDER, -LABEL_BORDER, -LABEL_BORDER);
  painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
  painter.setFont(font);
  painter.setPen(QColor::fromRgba(LABEL_TEXT));
  painter.drawText(whole, Qt::AlignCenter, text);
  return image;
}

}  // namespace

// The reference outlasts the lettering of further labels, because a `std::map` never moves its
// entries. Only the clearing in `Draw` ends it.
const GlTexture& ScreenPass::LabelTexture(const std::string& _text) {
  if (const auto found = labelTextures.find(_text); found != labelTextures.end())
    return found->second;
  const QImage image = LetterLabel(QString::fromStdString(_text), density);
  return labelTextures
      .try_emplace(_text, gl, glm::ivec2(image.width(), image.height()), image.constBits())
      .first->second;
}

void ScreenPass::Draw(const Frame& _frame) {
  const Scene& scene = _frame.scene;
  const glm::vec2 size = _frame.size;
  const glm::vec2 toPixels = size / scene.camera.viewport;
  const glm::mat4 pixelsToClip = glm::ortho(0.0F, size.x, 0.0F, size.y);

  // Must run before `density` is overwritten, as it compares the new density with the one the
  // textures were lettered at.
  std::erase_if(labelTextures, [&](const auto& _entry) {
    return toPixels.y != density ||
           std::none_of(scene.labels.begin(), scene.labels.end(),
                        [&](const SceneLabel& _label) { return _label.text == _entry.first; });
  });
  density = toPixels.y;

  for (const SceneLabel& label : scene.labels) {
    const glm::vec3 point = scene.camera.WorldToScreenPoint(label.position);
    if (point.z <= 0 || label.text.empty()) continue;
    const GlTexture& texture = LabelTexture(label.text);
    // The image's rows run downwards but y runs upwards here, so the height is negative and the
    // panel hangs from its top left corner. A 244 by 52 label centred on (500, 300) starts at
    // (378, 326) and ends at y = 274.
    const glm::vec2 extent = glm::vec2(texture.Size()) * glm::vec2(1, -1);
    // On whole pixels, so that the letters stay crisp.
    const glm::vec2 topLeft = glm::round(glm::vec2(point) * toPixels - extent / 2.0F);
    painter.Draw(Painter::Panel{
        .toClip = glm::scale(glm::translate(pixelsToClip, {topLeft, 0}), {extent, 1}),
        .texture = &texture,
        .filter = GlTexture::Filter::NEAREST,
        .tint = glm::vec4(label.alpha)});
  }

  if (scene.selectionBox) {
    const glm::vec2 low = scene.selectionBox->min * toPixels;
    const glm::vec2 high = scene.selectionBox->max * toPixels;
    // The shape is given by its centre and half size: a box from (100, 50) to (300, 150) at 2
    // pixels a unit is centred on (400, 200) with half size (200, 100).
    painter.Draw(
        Painter::SoftShape{.toClip = glm::translate(pixelsToClip, {(low + high) / 2.0F, 0}),
                           .halfSize = (high - low) / 2.0F,
                           .softness = SELECTION_BORDER * density,
                           .fill = SELECTION_FILL,
                           .color = SELECTION_COLOR});
  }
}

}  // namespace piecemeal

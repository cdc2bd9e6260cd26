#include "platform/pictures.h"

#include <QBuffer>
#include <QImageReader>
#include <functional>

namespace piecemeal {
namespace {

constexpr std::string_view JPEG_SIGNATURE = "\xFF\xD8\xFF";
constexpr std::string_view PNG_SIGNATURE = "\x89PNG";

/// A reader that is held to our two formats, whichever others the toolkit has plug-ins for.
struct Source {
  explicit Source(std::string_view _bytes) {
    buffer.setData(QByteArray::fromRawData(_bytes.data(), static_cast<qsizetype>(_bytes.size())));
    reader.setDevice(&buffer);
    reader.setFormat(_bytes.starts_with(PNG_SIGNATURE) ? "png" : "jpeg");
    reader.setAutoDetectImageFormat(false);
    reader.setAutoTransform(false);
  }

  QBuffer buffer;
  QImageReader reader;
};

/// Steps over a JPEG's header segments, handing `_marker` the marker of each, and returns where
/// its first scan begins.
std::size_t StepOverHeader(std::string_view _bytes,
                           const std::function<void(unsigned char)>& _marker) {
  constexpr unsigned char START_OF_SCAN = 0xDA;
  constexpr unsigned char PADDING = 0xFF;
  const auto byte = [_bytes](std::size_t _at) { return static_cast<unsigned char>(_bytes[_at]); };
  std::size_t at = 2;
  while (at + 3 < _bytes.size() && byte(at) == PADDING && byte(at + 1) != START_OF_SCAN) {
    if (byte(at + 1) != PADDING) _marker(byte(at + 1));
    at += byte(at + 1) == PADDING ? 1 : 2 + (byte(at + 2) << 8 | byte(at + 3));
  }
  return at;
}

/// The decoder paints the missing part of a cut JPEG grey and calls that success.
bool IsCutJpeg(std::string_view _bytes) {
  if (!_bytes.starts_with(JPEG_SIGNATURE)) return false;
  // An embedded thumbnail in the header has an end marker of its own.
  const std::size_t scan = StepOverHeader(_bytes, [](unsigned char) {});
  return _bytes.find("\xFF\xD9", scan) == std::string_view::npos;
}

/// Its frames are sent in several scans, so the decoder holds every block of the whole picture
/// until the last, whatever size it puts out.
bool IsProgressiveJpeg(std::string_view _bytes) {
  bool progressive = false;
  StepOverHeader(_bytes, [&](unsigned char _marker) {
    // The starts of frame that are progressive, with either kind of coding, plain or differential.
    progressive =
        progressive || _marker == 0xC2 || _marker == 0xC6 || _marker == 0xCA || _marker == 0xCE;
  });
  return progressive;
}

/// Every 8 × 8 block of a JPEG takes at least one bit. A file with fewer bytes claims more than it
/// holds, and its decoder would paint the rest grey.
bool HoldsTheBlocksItClaims(std::string_view _bytes, QSize _stored) {
  const std::int64_t blocks = std::int64_t{_stored.width()} * _stored.height() / 64;
  return blocks / 8 <= static_cast<std::int64_t>(_bytes.size());
}

/// The size to decode at. The JPEG decoder can put out a half, a quarter or an eighth of each side
/// (rounded up) straight from the compressed blocks; the PNG decoder only ever the whole, and a
/// progressive JPEG costs as much memory as its whole picture would.
std::optional<QSize> DecodedSize(std::string_view _bytes, QSize _stored, std::int64_t _maxPixels) {
  const bool scalable = _bytes.starts_with(JPEG_SIGNATURE) && !IsProgressiveJpeg(_bytes);
  for (int divisor = 1; divisor <= (scalable ? 8 : 1); divisor *= 2) {
    if (divisor > 1 && !HoldsTheBlocksItClaims(_bytes, _stored)) break;
    const QSize size((_stored.width() + divisor - 1) / divisor,
                     (_stored.height() + divisor - 1) / divisor);
    if (std::int64_t{size.width()} * size.height() <= _maxPixels) return size;
  }
  return std::nullopt;
}

std::string Encode(const QImage& _picture, const char* _format, int _quality) {
  QBuffer buffer;
  return _picture.save(&buffer, _format, _quality) ? buffer.data().toStdString() : std::string();
}

}  // namespace

std::optional<QSize> ReadPictureSize(std::string_view _bytes) {
  if (!_bytes.starts_with(JPEG_SIGNATURE) && !_bytes.starts_with(PNG_SIGNATURE)) return {};
  const QSize size = Source(_bytes).reader.size();
  return size.isEmpty() ? std::nullopt : std::optional(size);
}

QImage DecodePicture(std::string_view _bytes, std::int64_t _maxPixels) {
  const std::optional<QSize> stored = ReadPictureSize(_bytes);
  if (!stored || IsCutJpeg(_bytes)) return {};
  const std::optional<QSize> size = DecodedSize(_bytes, *stored, _maxPixels);
  if (!size) return {};
  // The toolkit's own limit is lower than ours, and set for the whole process.
  [[maybe_unused]] static const bool LIMIT_RAISED = [] {
    QImageReader::setAllocationLimit(MAX_PICTURE_PIXELS * sizeof(QRgba64) >> 20);
    return true;
  }();
  Source source(_bytes);
  if (*size != *stored) source.reader.setScaledSize(*size);
  return source.reader.read();
}

std::string EncodeJpeg(const QImage& _picture, int _quality) {
  return Encode(_picture, "jpeg", _quality);
}

std::string EncodePng(const QImage& _picture) { return Encode(_picture, "png", -1); }

}  // namespace piecemeal

#pragma once

#include <QImage>
#include <QSize>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// JPEG and PNG, and no other format. These need no window and may run on any thread.

namespace piecemeal {

/// The most pixels that a decoded picture holds: still a fraction of a gigabyte.
inline constexpr std::int64_t MAX_PICTURE_PIXELS = 64'000'000;

/// The size that the picture's header claims, without decoding it.
std::optional<QSize> ReadPictureSize(std::string_view _bytes);

/// The pixels as stored, whatever orientation the file names. A JPEG of more than `_maxPixels`
/// comes at a half, a quarter or an eighth of each side, the first that fits, and the whole picture
/// is never held. Null when the bytes are no picture or are cut short, and for a PNG or a
/// progressive JPEG of more than `_maxPixels` or a JPEG too large even at an eighth or too short
/// for the size it claims.
QImage DecodePicture(std::string_view _bytes, std::int64_t _maxPixels = MAX_PICTURE_PIXELS);

/// `_quality` runs from 0 to 100. Both give no bytes for a null picture.
std::string EncodeJpeg(const QImage& _picture, int _quality);
std::string EncodePng(const QImage& _picture);

}  // namespace piecemeal

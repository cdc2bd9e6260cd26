#pragma once

#include <QImage>
#include <QSize>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// JPEG and PNG, and no other format. These need no window and may run on any thread.

namespace piecemeal {

/// More than a phone's camera gives, and still a fraction of a gigabyte once decoded.
inline constexpr std::int64_t MAX_PICTURE_PIXELS = 64'000'000;

/// The size that the picture's header claims, without decoding it.
std::optional<QSize> ReadPictureSize(std::string_view _bytes);

/// The pixels as stored, whatever orientation the file names. Null when the bytes are no picture,
/// are cut short or claim more than `_maxPixels`.
QImage DecodePicture(std::string_view _bytes, std::int64_t _maxPixels = MAX_PICTURE_PIXELS);

/// `_quality` runs from 0 to 100. Both give no bytes for a null picture.
std::string EncodeJpeg(const QImage& _picture, int _quality);
std::string EncodePng(const QImage& _picture);

}  // namespace piecemeal

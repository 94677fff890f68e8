// Writing images as PNG files, fast enough for screenshots of full frames:
// 8-bit RGB when every pixel is opaque, RGBA otherwise; rows filtered with
// "up" (each byte minus the one above, which leaves zeros wherever the picture
// repeats downwards), compressed at the fastest level: with three cores or
// more in bands on up to eight threads with zlib, otherwise by libdeflate on
// one. A busy 1920 x 1080 frame takes about 30 ms on eight cores and 55 on
// one or two, where IMG_SavePNG takes about 270.
#pragma once

#include <filesystem>
#include <string>

namespace rt {

class Image;

// How the image's alpha is written: as it is, or every pixel opaque (a
// frame as the screen shows it), which saves making an opaque copy first.
enum class PngAlpha { AsItIs, Opaque };

// False, with an error naming the file, when it cannot be written.
bool savePng(const Image& image, const std::filesystem::path& file, PngAlpha alpha = PngAlpha::AsItIs);

// The PNG file's bytes.
std::string encodePng(const Image& image, PngAlpha alpha = PngAlpha::AsItIs);

}  // namespace rt

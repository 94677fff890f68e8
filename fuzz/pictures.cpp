#include <string>
#include <string_view>

#include "fuzz/fuzz_session.h"
#include "fuzz/fuzz_targets.h"
#include "fuzz/scratch_resources.h"
#include "runtime/rendering/picture.h"

namespace {

constexpr std::string_view kPath = "Images/fuzz/picture";
constexpr std::string_view kPngSignature = "\x89PNG";

struct DrawnSize {
    int width, height;
};
// A dot, an odd small size, and about the screen: bands from the smallest up.
constexpr DrawnSize kDrawnSizes[] = {{1, 1}, {37, 23}, {320, 180}};

}  // namespace

void fuzzPictures(std::string_view input)
{
    // The loader picks the decoder by the extension, as the app's files have it.
    const std::string extension = input.starts_with(kPngSignature) ? ".png" : ".svg";
    auto overlay = ScratchResources::shared().lay({{std::string(kPath) + extension, input}});
    FuzzSession session;
    const rt::PictureRef picture = rt::pictures::load(kPath);
    if (!picture) return;
    for (const DrawnSize size : kDrawnSizes) picture->image(size.width, size.height);
    // Its own size, as a sprite of its natural size draws it.
    const rt::Vec2 natural = picture->pixelSize();
    picture->image(int(natural.x), int(natural.y));
}

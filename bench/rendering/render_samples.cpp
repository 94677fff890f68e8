// Draws sample frames to look at: the languages' display names through the
// font chains, and an SVG picture at two sizes.
//   render_samples [output folder]   (default: build/screenshots)
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "runtime/camera/camera.h"
#include "runtime/log/log.h"
#include "runtime/objects/object.h"
#include "runtime/rendering/picture.h"
#include "runtime/rendering/renderer.h"
#include "runtime/rendering/sprite_renderer.h"
#include "runtime/runtime.h"
#include "runtime/ui/text_label.h"

namespace {

namespace fs = std::filesystem;

// Each sample gets a runtime of its own, sized to the frame it draws; the size is given only here,
// as createHeadless is passed none.
std::unique_ptr<rt::Runtime> makeRuntime(int width, int height)
{
    rt::RuntimeSettings settings;
    settings.resourcesRoot = ORBILO_RESOURCES;
    settings.screenWidth = width;
    settings.screenHeight = height;
    return std::make_unique<rt::Runtime>(settings);
}

// Makes no camera and no sprites: all of the text is drawn by the overlay drawer, at pixel
// positions. Returns false when there is no headless renderer or the picture can't be saved.
bool languageNames(const fs::path& file)
{
    // Declared before the renderer, so destroyed after it: the renderer is built on this runtime.
    auto runtime = makeRuntime(1400, 1000);
    rt::RendererSettings options;
    options.frames = rt::FrameDriving::OnRequest;
    options.clearColor = {1, 1, 1, 1};
    auto renderer = rt::Renderer::createHeadless(*runtime, options);
    if (!renderer) return false;
    const std::vector<std::string> names = {"Català",   "English", "Dansk",      "Español",  "Français", "Português",
                                            "Italiano", "Deutsch", "Nederlands", "Suomi",    "Norsk",    "ру́сский язы́к",
                                            "Svenska",  "Euskera", "中文",       "ελληνικά", "한국어",   "日本語"};
    // The labels belong to objects of the runtime, so these pointers hold while it lives. Their
    // order decides each name's place in the grid.
    std::vector<rt::TextLabel*> labels;
    for (const std::string& name : names) {
        auto& label = runtime->createObject(name).addComponent<rt::TextLabel>();
        label.setText(name);
        label.setFontSize(44);
        label.setAlignment(rt::TextAlignment::Left);
        labels.push_back(&label);
    }
    auto& mixed = runtime->createObject("mixed").addComponent<rt::RichTextLabel>();
    // Several scripts in one label, with bold and coloured runs between them. Thai and Hindi
    // appear only here, not among the names above.
    mixed.setText("One line: English ру́сский <b>ελληνικά</b> <color=#C62828>中文</color> 한국어 日本語 ภาษาไทย हिन्दी");
    mixed.setFontSize(40);
    mixed.setAlignment(rt::TextAlignment::Left);
    mixed.setColor({0.05f, 0.2f, 0.5f, 1});
    auto& wrapped = runtime->createObject("wrapped").addComponent<rt::TextLabel>();
    // Goes from English, which has spaces to break at, to Chinese, which has none.
    wrapped.setText(
        "Wrapped at 600 pixels: the Earth's crust is the thin outer layer we live on. "
        "地壳是地球最外面的一层，我们就生活在上面。");
    wrapped.setFontSize(30);
    wrapped.setAlignment(rt::TextAlignment::TopLeft);
    // Captures locals by reference, which holds because the only frame is rendered before this
    // function returns.
    renderer->addOverlayDrawer([&](rt::Renderer& r) {
        for (std::size_t i = 0; i < labels.size(); ++i) {
            // Two columns of nine rows for the 18 names; a 19th would land on top of the tenth.
            const float x = i < 9 ? 40.0f : 560.0f;
            // Rows run from y = 920 to 920 - 8 * 64 = 408, clear of the mixed line at 280 to 340.
            const float y = 1000.0f - 80.0f - float(i % 9) * 64.0f;
            r.drawText(*labels[i], {x, y, 480, 60});
        }
        r.drawText(mixed, {40, 280, 1340, 60});
        // The same rectangle as the text's, filled first so that the text lies over it and the
        // wrapping width shows.
        r.fillRect({40, 40, 600, 200}, {.color = {0.93f, 0.95f, 1, 1}});
        r.drawText(wrapped, {40, 40, 600, 200});
    });
    renderer->renderFrame();
    return renderer->saveScreenshot(file);
}

// Also returns false when the picture can't be loaded, before its size is read.
bool pictureSizes(const fs::path& file)
{
    auto runtime = makeRuntime(1400, 800);
    rt::RendererSettings options;
    options.frames = rt::FrameDriving::OnRequest;
    options.clearColor = {0.12f, 0.14f, 0.2f, 1};
    auto renderer = rt::Renderer::createHeadless(*runtime, options);
    if (!renderer) return false;
    rt::Object& eye = runtime->createObject("camera");
    eye.setTag("MainCamera");
    eye.setPosition({0, 0, -10});
    // Half of the 800 rows at that scale; the 1400 columns then span x from -7 to 7.
    eye.addComponent<rt::Camera>().orthographicSize = 4;  // 100 pixels a unit
    const rt::PictureRef picture = rt::pictures::load("Images/pins/earth_crust");
    if (!picture) return false;
    // The same picture at a quarter and at about 1.2 times its natural size, each rasterised at the size drawn.
    const rt::Vec2 natural = picture->size();
    // The large scale cancels the natural height: the picture is drawn 7.6 * 0.95 = 7.22 units
    // high, 722 of the 800 rows, whatever its own size.
    const float smallScale = 0.25f, largeScale = 7.6f / natural.y * 0.95f;
    rt::Object& small = runtime->createObject("small");
    small.addComponent<rt::SpriteRenderer>().picture = picture;
    small.setLocalScale({smallScale, smallScale, 1});
    // Half the drawn width in from the left edge at -7, plus a margin of 0.2 units (20 pixels).
    small.setPosition({-7 + natural.x * smallScale / 2 + 0.2f, 0, 0});
    rt::Object& large = runtime->createObject("large");
    large.addComponent<rt::SpriteRenderer>().picture = picture;
    large.setLocalScale({largeScale, largeScale, 1});
    // Mirrors the small one: its right side ends at 6.8.
    large.setPosition({7 - natural.x * largeScale / 2 - 0.2f, 0, 0});
    renderer->renderFrame();
    // Printed after the frame, so that the count includes the rasterisations it caused.
    std::printf("picture %s: natural %g x %g units; drawn %g and %g pixels wide; %d rasterisations\n",
                picture->path().c_str(), double(natural.x), double(natural.y), double(natural.x * smallScale * 100),
                double(natural.x * largeScale * 100), picture->imagesMade());
    return renderer->saveScreenshot(file);
}

}  // namespace

int main(int argc, char** argv)
{
    const fs::path folder = argc > 1 ? fs::path(argv[1]) : fs::path("build/screenshots");
    // Both samples run even if the first fails, one runtime after the other; either failure makes
    // the exit code 1.
    const bool names = languageNames(folder / "language_names.png");
    const bool sizes = pictureSizes(folder / "svg_two_sizes.png");
    std::printf("%s %s\n", names ? "wrote" : "FAILED", (folder / "language_names.png").c_str());
    std::printf("%s %s\n", sizes ? "wrote" : "FAILED", (folder / "svg_two_sizes.png").c_str());
    return names && sizes ? 0 : 1;
}

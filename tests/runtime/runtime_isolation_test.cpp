#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "runtime/animation/animatable_property.h"
#include "runtime/camera/camera.h"
#include "runtime/device/device_info.h"
#include "runtime/log/log.h"
#include "runtime/objects/layers.h"
#include "runtime/rendering/detail/drawable_list.h"
#include "runtime/rendering/picture.h"
#include "runtime/rendering/render_texture.h"
#include "runtime/rendering/sorting_layers.h"
#include "runtime/rendering/sprite_renderer.h"
#include "runtime/runtime.h"
#include "runtime/services/random.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/detail/ui_state.h"
#include "runtime/ui/font.h"
#include "temp_folder.h"

namespace {

// One piece of state a runtime owns. `leave` changes it in the first runtime
// and returns a probe that says what of the change it sees ("" for nothing),
// asked in the first runtime and again in a second one made after it ended.
struct Piece {
    const char* what;
    std::function<std::function<std::string()>(rt::Runtime& first)> leave;
};

void PrintTo(const Piece& piece, std::ostream* out) { *out << piece.what; }

class TwoRuntimesInARow : public ::testing::TestWithParam<Piece> {};

TEST_P(TwoRuntimesInARow, DoNotShareIt)
{
    std::function<std::string()> probe;
    {
        rt::Runtime first;
        probe = GetParam().leave(first);
        ASSERT_NE(probe(), "") << "the probe does not see the change even in its own runtime";
    }
    rt::Runtime second;
    EXPECT_EQ(probe(), "") << "the second runtime sees what the first one left";
}

std::function<std::string()> keptHandle(rt::Runtime& first)
{
    rt::Ref<rt::Object> kept = &first.createObject("kept");
    return [kept] {
        // In the second runtime: made objects take slots until the old index is
        // reused, whose handle must not resolve to the newcomer.
        if (rt::Runtime::exists() && !kept)
            for (int i = 0; i < 1000; ++i)
                if (rt::runtime().createObject("newcomer").handleId().index == kept.id().index) break;
        return kept ? kept->name() : std::string();
    };
}

std::function<std::string()> layerName(rt::Runtime&)
{
    rt::layers::define(9, "Menu");
    rt::layers::define(5, "Overlay");
    return [] {
        return rt::layers::byName("Menu") == 9 || rt::layers::byName("UI") != 5 ? "Menu or no UI" : std::string();
    };
}

std::function<std::string()> sortingLayer(rt::Runtime&)
{
    rt::sortingLayers::define({"Back", "Default"});
    return [] { return rt::sortingLayers::names().front() == "Back" ? "Back first" : std::string(); };
}

std::function<std::string()> mainCamera(rt::Runtime& first)
{
    rt::Object& camera = first.createObject("camera");
    camera.setTag("MainCamera");
    camera.addComponent<rt::Camera>();
    return [] { return rt::Camera::main() ? rt::Camera::main()->object().name() : std::string(); };
}

std::function<std::string()> canvas(rt::Runtime& first)
{
    first.createObject("canvas").addComponent<rt::Canvas>();
    // The state itself, not its canvases: one left from an ended runtime has none either.
    return [] { return rt::ui::detail::UiState::find(rt::runtime()) ? "interface state" : std::string(); };
}

std::function<std::string()> randomSequence(rt::Runtime&)
{
    rt::Random::shared().seed(42);
    const std::uint32_t firstDraw = rt::Random(42).bits();
    return [firstDraw] {
        rt::Random& shared = rt::Random::shared();
        const bool seeded = shared.currentSeed() == 42;
        shared.seed(shared.currentSeed());
        return seeded && shared.bits() == firstDraw ? "the sequence of seed 42" : std::string();
    };
}

std::function<std::string()> device(rt::Runtime&)
{
    rt::setDevice({.model = "Tablet"});
    return [] { return rt::device().model == "Tablet" ? "the tablet" : std::string(); };
}

std::function<std::string()> namedRenderTexture(rt::Runtime&)
{
    rt::RenderTextureRef held = rt::renderTextures::named("Dust", 4, 4);
    return [held] { return rt::renderTextures::find("Dust") ? "the Dust texture" : std::string(); };
}

struct Glow : rt::Component {
    float strength = 0;
};

std::function<std::string()> animatableProperty(rt::Runtime&)
{
    rt::animation::registerProperty<Glow, float>("Glow", "strength", &Glow::strength,
                                                 [](Glow& g, float v) { g.strength = v; });
    return [] {
        // The built-in ones are there in every runtime; the registered one only in its own.
        if (!rt::animation::findProperty("", "localPosition")) return std::string("no built-in property");
        return rt::animation::findProperty("Glow", "strength") ? "Glow.strength" : std::string();
    };
}

INSTANTIATE_TEST_SUITE_P(Pieces, TwoRuntimesInARow,
                         ::testing::Values(Piece{"Handle", keptHandle}, Piece{"LayerName", layerName},
                                           Piece{"SortingLayer", sortingLayer}, Piece{"MainCamera", mainCamera},
                                           Piece{"Canvas", canvas}, Piece{"RandomSequence", randomSequence},
                                           Piece{"Device", device}, Piece{"RenderTexture", namedRenderTexture},
                                           Piece{"AnimatableProperty", animatableProperty}),
                         [](const auto& info) { return std::string(info.param.what); });

// A second runtime over other resources finds none of the first one's files
// through what it cached, even while the first one's pictures are still held.
class TwoRuntimesOverOtherResources : public TempFolderTest {
protected:
    rt::RuntimeSettings over(const char* root)
    {
        std::filesystem::create_directories(folder / root / "Images");
        std::filesystem::create_directories(folder / root / "Fonts");
        rt::RuntimeSettings settings;
        settings.resourcesRoot = (folder / root).string();
        return settings;
    }
};

TEST_F(TwoRuntimesOverOtherResources, DoNotShareCachedPicturesOrFonts)
{
    rt::PictureRef heldPicture;
    {
        rt::Runtime first{over("first")};
        writeFile(folder / "first/Images/dot.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 4 4\"/>");
        writeFile(folder / "first/Fonts/Base.ttf", "not opened until text is drawn");
        heldPicture = rt::pictures::load("Images/dot");
        ASSERT_TRUE(heldPicture);
        ASSERT_TRUE(rt::fonts::load("Fonts/Base"));
    }
    rt::Runtime second{over("second")};
    rt::LogCapture log;
    EXPECT_EQ(rt::pictures::cachedCount(), 0);
    EXPECT_FALSE(rt::pictures::load("Images/dot")) << "the first runtime's picture";
    EXPECT_FALSE(rt::fonts::load("Fonts/Base")) << "the first runtime's font";
}

// A second runtime made while the first still runs sees none of its drawing.
TEST(TwoRuntimesAtOnce, DoNotShareCamerasOrDrawables)
{
    rt::Runtime first;
    rt::Object& camera = first.createObject("camera");
    camera.setTag("MainCamera");
    camera.addComponent<rt::Camera>();
    first.createObject("sprite").addComponent<rt::SpriteRenderer>();
    ASSERT_EQ(first.service<rt::detail::DrawableList>().live().size(), 1u);

    rt::Runtime second;
    EXPECT_EQ(rt::Camera::main(second), nullptr) << "the first runtime's camera";
    EXPECT_TRUE(second.service<rt::detail::DrawableList>().live().empty()) << "the first runtime's sprite";
}

}  // namespace

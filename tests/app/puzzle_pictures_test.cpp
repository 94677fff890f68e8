// The puzzle games' pictures (resources/Images/games/<game>/, cut by
// tools/cut-puzzle): each piece's viewBox is its place in the whole picture,
// and the pieces laid at those places on the board draw the whole picture,
// with no seam or gap, on the screens the app is made for.
// ORBILO_PUZZLE_SHOTS=<folder> keeps the frames as PNG files for a look.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/camera/camera.h"
#include "runtime/objects/object.h"
#include "runtime/register_types.h"
#include "runtime/rendering/image.h"
#include "runtime/rendering/picture.h"
#include "runtime/rendering/png_file.h"
#include "runtime/rendering/renderer.h"
#include "runtime/rendering/sprite_renderer.h"
#include "runtime/runtime.h"

namespace {

namespace fs = std::filesystem;

struct Puzzle {
    const char* game;
    std::vector<std::string> pieces;
    std::vector<std::string> parts;  // the animations' extra pictures
};

// The piece names are the scene-object names the game templates use.
const Puzzle kPuzzles[] = {
    {"earth_puzzle", {"inner_core", "outer_core", "mantle", "crust", "atmosphere"}, {}},
    {"earth_picture_puzzle",
     {"top_left", "top_middle", "top_right", "bottom_left", "bottom_middle", "bottom_right"},
     {}},
    {"earth_ocean_puzzle",
     {"boat_top", "boat_bottom", "waves_top", "waves_bottom", "whale_top", "whale_bottom"},
     {"wave_crests_far", "wave_crests_near", "whale_spout", "boat_sail_full", "boat_flag", "final_sun", "final_cloud",
      "final_sparkles"}},
    {"earth_sky_puzzle",
     {"top_left", "top_middle", "top_right", "bottom_left", "bottom_middle", "bottom_right"},
     {"final_sun_rays", "final_sun", "final_bird_1", "final_bird_2", "final_bird_3"}},
    {"plants_puzzle", {"roots", "stem", "leaves", "fruit", "flower"}, {}},
    {"earthquake_puzzle", {"top_left", "top_middle", "top_right", "bottom_left", "bottom_middle", "bottom_right"}, {}},
    {"water_puzzle",
     {"cloud_sky", "cloud_mountain", "river_spring", "river_meadow", "river_sea", "sun_sky"},
     {"rain_1", "rain_2", "river_flow_1", "river_flow_2", "river_flow_3", "sun_shine", "final_vapour"}},
    {"volcanos_puzzle",
     {"birds_top", "birds_bottom", "smoke_top", "smoke_bottom", "lava_top", "lava_bottom"},
     {"smoke_puff_1", "smoke_puff_2", "smoke_puff_3", "lava_glow", "lava_bubbles", "birds_flock", "final_sun",
      "final_sparks"}},
};

struct Box {
    double x = 0, y = 0, width = 0, height = 0;
};

fs::path gameFolder(const Puzzle& puzzle) { return fs::path(ORBILO_RESOURCES) / "Images" / "games" / puzzle.game; }

std::optional<Box> viewBoxOf(const fs::path& file)
{
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    const std::string svg = text.str();
    const std::size_t at = svg.find("viewBox=\"");
    Box box;
    if (at == std::string::npos ||
        std::sscanf(svg.c_str() + at + 9, "%lf %lf %lf %lf", &box.x, &box.y, &box.width, &box.height) != 4)
        return std::nullopt;
    return box;
}

TEST(PuzzlePictures, EveryGameHasItsPicturesAndEachPieceLiesInsideThePicture)
{
    for (const Puzzle& puzzle : kPuzzles) {
        for (const char* file : {"whole", "board", "button"})
            EXPECT_TRUE(fs::exists(gameFolder(puzzle) / (std::string(file) + ".svg"))) << puzzle.game << ": " << file;
        const std::optional<Box> whole = viewBoxOf(gameFolder(puzzle) / "whole.svg");
        ASSERT_TRUE(whole) << puzzle.game;
        EXPECT_EQ(whole->x, 0) << puzzle.game << ": the whole picture starts at 0 0";
        EXPECT_EQ(whole->y, 0) << puzzle.game;
        const std::optional<Box> board = viewBoxOf(gameFolder(puzzle) / "board.svg");
        ASSERT_TRUE(board) << puzzle.game;
        EXPECT_EQ(board->width, whole->width) << puzzle.game << ": the board is as large as the picture";
        EXPECT_EQ(board->height, whole->height) << puzzle.game;
        for (const std::string& piece : puzzle.pieces) {
            const std::optional<Box> box = viewBoxOf(gameFolder(puzzle) / (piece + ".svg"));
            ASSERT_TRUE(box) << puzzle.game << ": " << piece;
            EXPECT_GE(box->x, 0) << puzzle.game << ": " << piece;
            EXPECT_GE(box->y, 0) << puzzle.game << ": " << piece;
            EXPECT_LE(box->x + box->width, whole->width) << puzzle.game << ": " << piece;
            EXPECT_LE(box->y + box->height, whole->height) << puzzle.game << ": " << piece;
            // Half the picture's area at most: a piece's box (its collider) leaves room for the others.
            EXPECT_LE(box->width * box->height, 0.5 * whole->width * whole->height) << puzzle.game << ": " << piece;
        }
        for (const std::string& part : puzzle.parts) {
            const std::optional<Box> box = viewBoxOf(gameFolder(puzzle) / (part + ".svg"));
            ASSERT_TRUE(box) << puzzle.game << ": " << part;
            EXPECT_GT(box->x + box->width, 0) << puzzle.game << ": " << part << " is seen in the picture";
            EXPECT_GT(box->y + box->height, 0) << puzzle.game << ": " << part;
            EXPECT_LT(box->x, whole->width) << puzzle.game << ": " << part;
            EXPECT_LT(box->y, whole->height) << puzzle.game << ": " << part;
        }
    }
}

struct Screen {
    int width, height;
};

// The app's camera: 7.68 world units from the centre to the top edge.
class SolvedPuzzle : public ::testing::Test {
protected:
    void start(Screen screen)
    {
        rt::RuntimeSettings settings;
        settings.screenWidth = screen.width;
        settings.screenHeight = screen.height;
        settings.resourcesRoot = ORBILO_RESOURCES;
        runtime = std::make_unique<rt::Runtime>(settings);
        rt::registerRuntimeTypes();
        rt::Object& eye = runtime->createObject("Main Camera");
        eye.setTag("MainCamera");
        eye.setPosition({0, 0, -10});
        eye.addComponent<rt::Camera>().orthographicSize = 7.68f;
        rt::RendererSettings frames;
        frames.frames = rt::FrameDriving::OnRequest;
        renderer = rt::Renderer::createHeadless(*runtime, frames);
    }

    void TearDown() override
    {
        renderer.reset();
        runtime.reset();
        rt::pictures::releaseUnused();
    }

    rt::Object& sprite(const std::string& picture, rt::Vec3 position, int order)
    {
        rt::Object& o = runtime->createObject(picture);
        o.setPosition(position);
        auto& s = o.addComponent<rt::SpriteRenderer>();
        s.picture = rt::pictures::load(picture);
        s.sortingOrder = order;
        return o;
    }

    rt::Image frameOver(rt::Color clear)
    {
        renderer->setClearColor(clear);
        runtime->step();
        renderer->renderFrame();
        return renderer->readFrame();
    }

    std::unique_ptr<rt::Runtime> runtime;
    std::unique_ptr<rt::Renderer> renderer;
};

// How much of the pixel the pictures cover, from the same frame over black and over white.
double coverage(rt::Rgba8 overBlack, rt::Rgba8 overWhite)
{
    const int lift = (overWhite.r - overBlack.r) + (overWhite.g - overBlack.g) + (overWhite.b - overBlack.b);
    return 1.0 - double(lift) / (3 * 255.0);
}

int channelDifference(rt::Rgba8 a, rt::Rgba8 b)
{
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

// Blocks of 4 x 4 pixels whose average colour differs by more than 48 in a channel: the soft edges of
// pieces rasterised on their own pixel grids differ by far less once averaged; a lost star, a stroke in
// the wrong order or a misplaced piece by far more.
int differentBlocks(const rt::Image& a, const rt::Image& b)
{
    constexpr int kSide = 4;
    int count = 0;
    for (int by = 0; by + kSide <= a.height(); by += kSide) {
        for (int bx = 0; bx + kSide <= a.width(); bx += kSide) {
            int sums[3] = {0, 0, 0};
            for (int y = by; y < by + kSide; ++y) {
                for (int x = bx; x < bx + kSide; ++x) {
                    const rt::Rgba8 p = a.at(x, y), q = b.at(x, y);
                    sums[0] += p.r - q.r;
                    sums[1] += p.g - q.g;
                    sums[2] += p.b - q.b;
                }
            }
            if (std::max({std::abs(sums[0]), std::abs(sums[1]), std::abs(sums[2])}) > 48 * kSide * kSide) ++count;
        }
    }
    return count;
}

void keep(const rt::Image& image, const std::string& name)
{
    if (const char* folder = std::getenv("ORBILO_PUZZLE_SHOTS")) {
        fs::create_directories(folder);
        rt::savePng(image, fs::path(folder) / (name + ".png"));
    }
}

TEST_F(SolvedPuzzle, PiecesAtTheirPlacesDrawTheWholePictureWithoutSeams)
{
    for (const Screen screen : {Screen{1920, 1080}, Screen{2048, 1536}}) {
        for (const Puzzle& puzzle : kPuzzles) {
            const std::string what =
                std::string(puzzle.game) + " at " + std::to_string(screen.width) + "x" + std::to_string(screen.height);
            start(screen);
            const std::string folder = std::string("Images/games/") + puzzle.game + "/";
            const std::optional<Box> whole = viewBoxOf(gameFolder(puzzle) / "whole.svg");
            ASSERT_TRUE(whole) << what;
            rt::Object& board = sprite(folder + "board", {}, 0);
            std::vector<rt::Object*> pieces;
            for (const std::string& piece : puzzle.pieces) {
                const std::optional<Box> box = viewBoxOf(gameFolder(puzzle) / (piece + ".svg"));
                ASSERT_TRUE(box) << what << ": " << piece;
                // World units from the picture's centre, y up.
                const float x = float((box->x + box->width / 2 - whole->width / 2) / 100);
                const float y = float((whole->height / 2 - box->y - box->height / 2) / 100);
                pieces.push_back(&sprite(folder + piece, {x, y, 0}, 1));
            }
            const rt::Image solvedBlack = frameOver({0, 0, 0, 1});
            const rt::Image solvedWhite = frameOver({1, 1, 1, 1});
            // The whole picture alone: over the board its outlines' soft edges would be drawn twice.
            for (rt::Object* piece : pieces) piece->setActive(false);
            board.setActive(false);
            sprite(folder + "whole", {}, 1);
            const rt::Image wholeBlack = frameOver({0, 0, 0, 1});
            const rt::Image wholeWhite = frameOver({1, 1, 1, 1});
            const std::string name = std::string(puzzle.game) + "_" + std::to_string(screen.width);
            keep(solvedWhite, name + "_pieces");
            keep(wholeWhite, name + "_whole");

            int seams = 0, different = 0;
            rt::Image marks = solvedWhite;  // seams in red, differences in blue
            for (int y = 0; y < solvedBlack.height(); ++y) {
                for (int x = 0; x < solvedBlack.width(); ++x) {
                    const double lost = coverage(wholeBlack.at(x, y), wholeWhite.at(x, y)) -
                                        coverage(solvedBlack.at(x, y), solvedWhite.at(x, y));
                    if (lost > 0.2) {
                        ++seams;
                        marks.set(x, y, {255, 0, 0, 255});
                    } else if (channelDifference(solvedWhite.at(x, y), wholeWhite.at(x, y)) > 64) {
                        ++different;
                        marks.set(x, y, {0, 0, 255, 255});
                    }
                }
            }
            keep(marks, name + "_marks");
            EXPECT_EQ(seams, 0) << what << ": pixels the whole picture covers and the pieces leave see-through";
            const int blocks = differentBlocks(solvedWhite, wholeWhite);
            EXPECT_EQ(blocks, 0) << what << ": 4 x 4 pixel blocks whose average colour differs from the whole "
                                 << "picture's (art lost, misplaced or drawn in the wrong order)";
            // Each piece is rasterised on its own pixel grid, so edges may differ by a shade; a misplaced
            // piece or missing art differs in whole areas.
            const int pixels = solvedBlack.width() * solvedBlack.height();
            EXPECT_LT(different, pixels / 1000) << what << ": pixels that differ from the whole picture";
            renderer.reset();
            runtime.reset();
        }
    }
}

}  // namespace

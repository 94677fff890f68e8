/*
 * Holds the games' shipped content against the tables at the top and against the pictures' own
 * viewBoxes. The fixture turns a world and a game name into a template, and most tests only read
 * that template: its components, child names, layers and positions. The tests on the world scenes,
 * the river and the smoke need a running game, so they load or instantiate and then step the
 * runtime. Texts are looked up only after the app's language set-up has run, and then once per
 * supported language. The tables are the expected answers, so a change to a game's content has to
 * be made in them too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "bootstrap/initialize_corvane.h"
#include "games/framework/game_config.h"
#include "games/framework/games_controller_custom.h"
#include "games/framework/games_submenu.h"
#include "games/puzzles/corvane_puzzle_anim.h"
#include "games/puzzles/puzzle_anim.h"
#include "games/puzzles/puzzle_basic.h"
#include "games/puzzles/puzzle_item.h"
#include "games/puzzles/puzzle_text.h"
#include "games/sorting/drag_to_containers.h"
#include "games/sorting/fill_the_gaps.h"
#include "localisation/load_text.h"
#include "runtime/animation/animator.h"
#include "runtime/objects/layers.h"
#include "runtime/persistence/settings_store.h"
#include "runtime/register_types.h"
#include "runtime/rendering/sprite_renderer.h"
#include "runtime/resources/resources.h"
#include "runtime/resources/scene_source.h"
#include "runtime/ui/button.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/ui_image.h"

namespace {

// Both names are parts of a resource path: {"earth", "earth_puzzle"} loads
// Worlds/earth/Prefabs/earth_puzzle. In the puzzle and basket tests the game's name is also the
// folder of its pictures, Images/games/earth_puzzle/.
struct WorldGame {
    const char* world;
    const char* game;
};

constexpr WorldGame kPuzzleGames[] = {{"earth", "earth_puzzle"},       {"earth", "earth_picture_puzzle"},
                                      {"earth", "earth_ocean_puzzle"}, {"earth", "earth_sky_puzzle"},
                                      {"plants", "plants_puzzle"},     {"water", "water_puzzle"},
                                      {"volcanos", "volcanos_puzzle"}, {"earthquake", "earthquake_puzzle"}};

// The animated puzzles of the global kind, whose groups each have an animation.
constexpr WorldGame kAnimatedPuzzles[] = {
    {"earth", "earth_ocean_puzzle"}, {"water", "water_puzzle"}, {"volcanos", "volcanos_puzzle"}};

// The fill-the-gaps games and the object of the picture whose gaps they fill.
constexpr WorldGame kFillGapsGames[] = {
    {"earth", "earth_fill_gaps"}, {"water", "water_fillgaps"}, {"energy", "energy_fillgaps"}};
// Runs parallel to kFillGapsGames and is read with the same index, so a new game needs its entry
// at the same place here. Index 1 pairs water_fillgaps with the object Canvas/Cycle.
constexpr const char* kFillGapsPictures[] = {"Globe", "Cycle", "Picture"};

// The puzzles that name their pieces: the texts group, the voice-over folder and the pieces.
struct NamedPieces {
    WorldGame game;
    // Serves twice: the puzzle component must carry it as labelXmlText, and the pieces' names are
    // looked up under it in the games texts.
    const char* group;
    // The folder below the language in the voice-over path: for earth_layers, the crust in English
    // is VoiceOver/en/earth_layers/crust with the extension .ogg.
    const char* audioPath;
    // Compared as a whole with the template's piece names after std::sort, so an entry out of
    // order fails even when the same pieces are there.
    std::vector<std::string> pieces;  // sorted
};

const NamedPieces kNamedPieces[] = {
    {{"earth", "earth_puzzle"},
     "PuzzlesCountries",
     "earth_layers",
     {"atmosphere", "crust", "inner_core", "mantle", "outer_core"}},
    {{"plants", "plants_puzzle"}, "PlantParts", "plants_parts", {"flower", "fruit", "leaves", "roots", "stem"}},
};

// Each world's scene, its menu, the games it must offer and the header's game buttons.
struct WorldGames {
    const char* world;
    // Kept apart from the world's name because the two can differ: the world water opens the scene
    // watercycle.
    const char* scene;
    // A minimum, not the full list: the menu may hold more tiles, and those are checked by their
    // own names.
    std::vector<std::string> inMenu;
    // The exact list, left to right as gameButtons holds it; an extra, missing or swapped button
    // fails.
    std::vector<std::string> headerButtons;
};

const WorldGames kWorldGames[] = {
    {"earth",
     "earth",
     {"earth_puzzle", "earth_picture_puzzle", "earth_ocean_puzzle", "earth_sky_puzzle"},
     {"earth_puzzle", "earth_picture_puzzle"}},
    {"plants", "plants", {"plants_puzzle", "plants_drag"}, {"plants_puzzle", "plants_drag"}},
    {"water", "watercycle", {"water_puzzle", "water_fillgaps"}, {"water_puzzle", "water_fillgaps"}},
    {"energy", "energy", {"energy_drag", "energy_fillgaps"}, {"energy_drag", "energy_fillgaps"}},
    {"volcanos", "volcanos", {"volcanos_puzzle", "volcanos_eraser"}, {"volcanos_puzzle", "volcanos_eraser"}},
    {"earthquake",
     "earthquake",
     {"earthquake_seismograph", "earthquake_puzzle"},
     {"earthquake_seismograph", "earthquake_puzzle"}},
};

// The basket games: which thing (its picture and label) goes into which basket.
struct Sorting {
    WorldGame game;
    // In the order of the item objects in the template, since the whole list is compared at once.
    // The second name is both the item object's own name and the name of the basket object it
    // belongs to.
    std::vector<std::pair<std::string, std::string>> thingInBasket;
    // Holds in both directions: a label on a thing fails where this is false, just as a missing
    // one fails where it is true. It also decides whether the thing's own name is looked up in
    // every language.
    bool thingsLabelled;  // each thing shows its own name
};

const Sorting kSortingGames[] = {
    {{"earth", "earth_energy_baskets"},
     {{"lamp", "electricity"},
      {"television", "electricity"},
      {"aeroplane", "fuel"},
      {"campfire", "fuel"},
      {"bicycle", "muscle"},
      {"sunflower", "sunlight"}},
     false},
    {{"plants", "plants_drag"},
     {{"carrot", "root"},
      {"radish", "root"},
      {"lettuce", "leaf"},
      {"spinach", "leaf"},
      {"broccoli", "flower"},
      {"cauliflower", "flower"},
      {"apple", "fruit"},
      {"tomato", "fruit"}},
     true},
    {{"energy", "energy_drag"},
     {{"sun", "renewable"},
      {"wind", "renewable"},
      {"water", "renewable"},
      {"coal", "not_renewable"},
      {"oil", "not_renewable"},
      {"gas", "not_renewable"}},
     true},
};

// All zeros stands for a picture that was not found or has no readable viewBox, which is why
// several tests assert a width above zero before they calculate with it.
struct ViewBox {
    float x = 0, y = 0, width = 0, height = 0;
};

// The earth games as the app loads them, from the real resources.
class EarthGames : public AppTest {
protected:
    // Layers 10 and 11 get their names here because the tests compare the layers of pieces and
    // tiles by name, not by number.
    void SetUp() override
    {
        AppTest::SetUp();
        rt::registerRuntimeTypes();
        registerAppTypes();
        rt::layers::define(10, "Game");
        rt::layers::define(11, "Menu");
    }

    // Hands out the shared template, const and not running. A test that needs to switch objects on
    // or let time pass has to instantiate it first.
    const rt::Object* gameTemplate(const std::string& world, const std::string& name)
    {
        return runtime().resources().loadTemplate("Worlds/" + world + "/Prefabs/" + name);
    }

    const rt::Object* earthTemplate(const std::string& name) { return gameTemplate("earth", name); }

    // Every language in turn, with the games texts loaded.
    template <typename Check>
    void inEveryLanguage(Check check)
    {
        // The stored language is set before InitializeAll so that the app starts from English
        // whatever was stored before. Afterwards the last supported language stays the current
        // one.
        ConfigureOrbilo();
        runtime().storedSettings().setString("language", "en");
        OneClassToRuleThemAll::InitializeAll(true);
        // A failed ASSERT leaves only this helper: with a count other than 15 the check never
        // runs, while the calling test carries on with its next statement.
        ASSERT_EQ(AppPreferences::supportedLanguages.size(), 15u);
        for (LanguageCode code : AppPreferences::supportedLanguages) {
            SCOPED_TRACE(LanguageCodeName(code));
            LanguageManager::ChangeLanguage(code, true);
            check();
        }
    }

    // Searches the file's raw text and takes the first viewBox in it. The pattern wants double
    // quotes and one space between plain numbers: viewBox="0 0 300 200" gives {0, 0, 300, 200},
    // whereas commas between the numbers give no match and so an empty box.
    ViewBox viewBoxOf(const std::string& picture)
    {
        auto file = runtime().resources().locate(picture, {".svg"});
        if (!file) return {};
        std::ifstream in(*file);
        std::stringstream text;
        text << in.rdbuf();
        std::smatch m;
        // The match results point into this string, so it has to be a named object that outlives
        // the stof calls below.
        const std::string svg = text.str();
        if (!std::regex_search(svg, m, std::regex(R"re(viewBox="([-0-9.]+) ([-0-9.]+) ([-0-9.]+) ([-0-9.]+)")re")))
            return {};
        return {std::stof(m[1]), std::stof(m[2]), std::stof(m[3]), std::stof(m[4])};
    }

    // Where a picture drawn on `board` must sit so that it lands where its own
    // viewBox says: from the board's centre, 100 viewBox units a unit, y up.
    rt::Vec3 placeOnBoard(const std::string& picture, const ViewBox& board)
    {
        // On a board of 1000 by 800, a picture with the viewBox 100 200 300 100 has its centre at
        // (250, 250), which gives x = (250 - 500) / 100 = -2.5 and y = (400 - 250) / 100 = 1.5.
        // The board's own x and y don't enter, so its viewBox is taken to start at 0 0.
        const ViewBox box = viewBoxOf(picture);
        return {(box.x + box.width / 2 - board.width / 2) / 100, (board.height / 2 - (box.y + box.height / 2)) / 100,
                0};
    }

    // Looks at the object's own renderer, not at its children's, and gives an empty string where
    // there is no renderer or no picture on it.
    static std::string pictureOf(const rt::Object& object)
    {
        const auto* sprite = object.getComponent<rt::SpriteRenderer>();
        return sprite && sprite->picture ? sprite->picture->path() : std::string();
    }
};

}  // namespace

TEST_F(EarthGames, EveryGameStartsAndEveryPieceSitsWhereItsPictureSays)
{
    for (const auto& [world, name] : kPuzzleGames) {
        SCOPED_TRACE(name);
        // Emptied for each game, so that an error found below comes from loading this template and
        // not from the one before.
        log.clear();
        const rt::Object* game = gameTemplate(world, name);
        ASSERT_NE(game, nullptr);
        for (const auto& line : log.lines()) EXPECT_NE(line.level, rt::LogLevel::Error) << line.text;
        EXPECT_NE(game->getComponent<GameConfig>(), nullptr);
        // A puzzle carries one of two components with the same three fields used here. Whichever
        // is found supplies the items, the hint and the place where a new piece appears.
        const auto* puzzle = game->getComponent<PuzzleBasic>();
        const auto* anim = game->getComponent<PuzzleAnim>();
        ASSERT_TRUE(puzzle || anim);
        const rt::Object* items = puzzle ? puzzle->itemsContainer.get() : anim->itemsContainer.get();
        const rt::Object* hint = puzzle ? puzzle->hint.get() : anim->hint.get();
        ASSERT_NE(items, nullptr);
        ASSERT_NE(hint, nullptr);
        const rt::Object* board = game->findChild("Board");
        ASSERT_NE(board, nullptr);
        // The board's picture is either a direct child or lies one level deeper under Background;
        // both layouts occur in the lookup and the direct child wins.
        const rt::Object* boardPicture =
            board->findChild("Picture") ? board->findChild("Picture") : board->findChild("Background/Picture");
        ASSERT_NE(boardPicture, nullptr);
        const ViewBox boardBox = viewBoxOf(pictureOf(*boardPicture));
        // Without a readable board picture every expected place below would be worked out from a
        // board of no size.
        ASSERT_GT(boardBox.width, 0);
        EXPECT_GE(items->childCount(), 5);
        for (int i = 0; i < items->childCount(); ++i) {
            const rt::Object& piece = *items->child(i);
            SCOPED_TRACE(piece.name());
            EXPECT_EQ(piece.tag(), "Draggable");
            EXPECT_EQ(rt::layers::name(piece.layer()), "Game");
            const std::string picture = pictureOf(piece);
            // The piece's name doubles as its picture's file name, so renaming one without the
            // other fails here.
            EXPECT_EQ(picture, "Images/games/" + std::string(name) + "/" + piece.name());
            const rt::Vec3 place = placeOnBoard(picture, boardBox);
            // 0.01 units is one viewBox unit, enough for rounded positions in the template but not
            // for a piece that was shifted by eye.
            EXPECT_LT((piece.localPosition() - place).length(), 0.01f) << "at its picture's place";
        }
        const rt::Vec3 show = puzzle ? puzzle->showPiecePosition : anim->showPiecePosition;
        // The width over 200 is half the board in units, as 100 viewBox units make one. A board
        // 1000 wide ends at x = 5, so the piece has to appear beyond x = 6.
        EXPECT_GT(show.x, boardBox.width / 200 + 1) << "a new piece comes in beside the board, not on it";
    }
}

// The texts must exist in all supported languages, but recordings only in those the component
// lists. That list is pinned first and then drives the search for the sound files: five pieces in
// six languages make thirty files a puzzle.
TEST_F(EarthGames, TheNamedPuzzlesNameEveryPieceInEveryLanguageAndSpeakItInTheVoicedOnes)
{
    using L = LanguageCode;
    for (const NamedPieces& named : kNamedPieces) {
        SCOPED_TRACE(named.game.game);
        const auto* puzzle = gameTemplate(named.game.world, named.game.game)->getComponent<PuzzleText>();
        ASSERT_NE(puzzle, nullptr);
        EXPECT_TRUE(puzzle->hasVoiceOver);
        EXPECT_EQ(puzzle->audioPath, named.audioPath);
        EXPECT_EQ(puzzle->labelXmlText, named.group);
        EXPECT_EQ(puzzle->languagesWithVoiceOver, (std::vector<L>{L::en, L::es, L::fr, L::de, L::it, L::zh}));
        std::vector<std::string> names;
        names.reserve(std::size_t(puzzle->itemsContainer->childCount()));
        for (int i = 0; i < puzzle->itemsContainer->childCount(); ++i)
            names.push_back(puzzle->itemsContainer->child(i)->name());
        // The order of the pieces in the template is free, so it is evened out before the
        // comparison.
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, named.pieces);
        for (L language : puzzle->languagesWithVoiceOver)
            for (const std::string& piece : named.pieces)
                EXPECT_TRUE(runtime().resources().locate(
                    "VoiceOver/" + std::string(LanguageCodeName(language)) + "/" + named.audioPath + "/" + piece,
                    {".ogg"}))
                    << LanguageCodeName(language) << " says " << piece;
    }
    // The table is at namespace scope, so the lambda reaches it without a capture.
    inEveryLanguage([] {
        for (const NamedPieces& named : kNamedPieces)
            for (const std::string& piece : named.pieces)
                EXPECT_FALSE(LanguageManager::GetText(LanguageManager::XmlSource::games, named.group, piece).empty())
                    << named.game.game << ": " << piece;
    });
}

TEST_F(EarthGames, EveryAnimationGroupHasItsAnimationAndItsPartsSitOnTheBoard)
{
    for (const WorldGame& each : kAnimatedPuzzles) {
        SCOPED_TRACE(each.game);
        const auto* puzzle = gameTemplate(each.world, each.game)->getComponent<PuzzleAnim>();
        ASSERT_NE(puzzle, nullptr);
        const rt::Object& animations = *puzzle->animations;
        const ViewBox board = viewBoxOf(std::string("Images/games/") + each.game + "/board");
        // One entry per piece, not per group: pieces that share an animation put its name in
        // several times, and that group is then simply checked again.
        std::vector<std::string> groups;
        for (int i = 0; i < puzzle->itemsContainer->childCount(); ++i) {
            const auto* item = puzzle->itemsContainer->child(i)->getComponent<PuzzleItem>();
            ASSERT_NE(item, nullptr) << "the global animated puzzle's pieces carry their own";
            EXPECT_FALSE(item->animationName.empty());
            groups.push_back(item->animationName);
        }
        // The closing animation is looked up under this fixed name next to the pieces' groups, so
        // every puzzle in the table needs a child called final.
        groups.emplace_back("final");
        for (const std::string& group : groups) {
            SCOPED_TRACE(group);
            const rt::Object* animation = animations.findChild(group);
            ASSERT_NE(animation, nullptr);
            EXPECT_FALSE(animation->activeSelf()) << "comes alive only when its group is complete";
            const auto* animator = animation->getComponent<rt::Animator>();
            ASSERT_NE(animator, nullptr);
            EXPECT_NE(animator->controller(), nullptr) << "its state machine loads";
            EXPECT_GT(animation->childCount(), 0);
            for (int i = 0; i < animation->childCount(); ++i) {
                const rt::Object& part = *animation->child(i);
                // The position is local to the group object, so the parts are placed as if the
                // group's origin were the board's centre.
                EXPECT_LT((part.localPosition() - placeOnBoard(pictureOf(part), board)).length(), 0.01f) << part.name();
            }
        }
    }

    // The sky puzzle uses the component of the same name from the Corvane namespace, which refers
    // to its final animation directly. That is why it is checked here and not through the table
    // above.
    const auto* sky = earthTemplate("earth_sky_puzzle")->getComponent<Corvane::PuzzleAnim>();
    ASSERT_NE(sky, nullptr);
    ASSERT_NE(sky->finalAnimation.get(), nullptr);
    EXPECT_NE(sky->finalAnimation->getComponent<rt::Animator>()->controller(), nullptr);
    EXPECT_EQ(sky->itemsContainer->findChild("top_left")->getComponent<PuzzleItem>()->animationName, "sun");
}

// The menu is checked in both directions: the games from the table must have tiles, and each tile
// found must lead to a game. The header's buttons are then read from the live scene, because they
// belong to it and not to a template.
TEST_F(EarthGames, EachWorldOffersItsGamesFromItsButtonsAndItsMenu)
{
    // Has to come before the first scene is loaded by name further down.
    rt::installSceneSource(runtime());
    for (const WorldGames& world : kWorldGames) {
        SCOPED_TRACE(world.world);
        const std::string world_name = world.world;
        const rt::Object* menu = gameTemplate(world_name, world_name + "_games_menu");
        ASSERT_NE(menu, nullptr);
        ASSERT_NE(menu->getComponent<GamesSubmenu>(), nullptr);
        for (const std::string& name : world.inMenu) {
            const rt::Object* tile = menu->findChild(name);
            ASSERT_NE(tile, nullptr) << name << " is in the menu";
            EXPECT_EQ(rt::layers::name(tile->layer()), "Menu");
        }
        for (int i = 0; i < menu->childCount(); ++i) {
            const rt::Object& tile = *menu->child(i);
            // Only children on the Menu layer count as tiles; anything else in the menu need not
            // be named after a game.
            if (rt::layers::name(tile.layer()) != "Menu") continue;
            // The tile's name is the key to everything: plants_drag must be a template of this
            // world and have its icon at Images/games/plants_drag/button.
            EXPECT_NE(gameTemplate(world_name, tile.name()), nullptr) << "the tile " << tile.name() << " opens a game";
            const rt::Object* icon = tile.findChild("Icon");
            ASSERT_NE(icon, nullptr) << tile.name();
            EXPECT_EQ(pictureOf(*icon), "Images/games/" + tile.name() + "/button");
        }

        rt::Scene* scene = runtime().loadSceneAtOnce(world.scene);
        ASSERT_NE(scene, nullptr);
        // Searches the whole runtime by type, so it finds the right row only while no other
        // world's scene is open.
        const auto* row = runtime().findFirstActive<GamesControllerCustom>();
        ASSERT_NE(row, nullptr);
        std::vector<std::string> buttons;
        for (const rt::Ref<rt::Button>& button : row->gameButtons) {
            ASSERT_TRUE(button);
            buttons.push_back(button->object().name());
            EXPECT_NE(gameTemplate(world_name, button->object().name()), nullptr) << "a button is named after its game";
        }
        EXPECT_EQ(buttons, world.headerButtons);
        const rt::Object* menuButton = runtime().findObject("GamesMenuButton");
        ASSERT_NE(menuButton, nullptr);
        EXPECT_NE(menuButton->getComponent<rt::Button>(), nullptr);
        // The scene goes and one frame passes before the next world opens. Otherwise the searches
        // by type and by the name GamesMenuButton could find the objects of the world before.
        runtime().unloadScene(*scene);
        runtime().step();
    }
}

// An item carries two names: its picture tells which thing it is, and its object name tells which
// basket it goes into. The first part reads these pairs from the templates; the second looks the
// same ids up as texts.
TEST_F(EarthGames, EveryThingOfTheBasketGamesGoesToItsBasketAndIsNamedInEveryLanguage)
{
    for (const Sorting& sorting : kSortingGames) {
        SCOPED_TRACE(sorting.game.game);
        const rt::Object* game = gameTemplate(sorting.game.world, sorting.game.game);
        ASSERT_NE(game, nullptr);
        const auto* baskets = game->getComponent<DragToContainers>();
        ASSERT_NE(baskets, nullptr);
        const rt::Object& items = *baskets->itemsContainer;
        const rt::Object& containers = *baskets->containersContainer;
        std::vector<std::pair<std::string, std::string>> found;
        for (int i = 0; i < items.childCount(); ++i) {
            const rt::Object& item = *items.child(i);
            const auto* image = item.getComponent<rt::UiImage>();
            ASSERT_NE(image, nullptr) << item.name();
            const std::string prefix = "Images/games/" + std::string(sorting.game.game) + "/";
            // rfind with position 0 looks only at the very start, so this means the path begins
            // with the prefix. From Images/games/plants_drag/carrot the next line then keeps
            // carrot.
            ASSERT_EQ(image->picturePath().rfind(prefix, 0), 0u) << image->picturePath();
            const std::string thing = image->picturePath().substr(prefix.size());
            found.emplace_back(thing, item.name());
            EXPECT_NE(containers.findChild(item.name()), nullptr) << thing << " has a basket of its name";
            const rt::Object* label = item.findChild("Label");
            // Compares two truth values, so a label that shouldn't be there fails as well as one
            // that is missing.
            ASSERT_EQ(label != nullptr, sorting.thingsLabelled) << thing;
            if (label) {
                EXPECT_EQ(label->getComponent<LoadText>()->textId, thing) << "the label names the thing itself";
            }
        }
        EXPECT_EQ(found, sorting.thingInBasket);
        for (int i = 0; i < containers.childCount(); ++i) {
            const rt::Object& basket = *containers.child(i);
            const rt::Object* label = basket.findChild("Label");
            ASSERT_NE(label, nullptr) << basket.name();
            EXPECT_EQ(label->getComponent<LoadText>()->textId, basket.name());
        }
    }
    inEveryLanguage([] {
        for (const Sorting& sorting : kSortingGames) {
            for (const auto& [thing, basket] : sorting.thingInBasket) {
                // The basket's label is always needed, the thing's only where it is shown. A
                // basket with several things is looked up once for each of them, which does no
                // harm.
                std::vector<std::string> ids{basket};
                if (sorting.thingsLabelled) ids.push_back(thing);
                for (const std::string& id : ids) {
                    const std::string text =
                        LanguageManager::GetText(LanguageManager::XmlSource::games, "DragGame", id);
                    EXPECT_FALSE(text.empty()) << id;
                    // The comparison minds upper and lower case, so "Fuel" for the id fuel passes
                    // and only the bare id fails.
                    EXPECT_NE(text, id) << "a label in the language, not its id";
                }
            }
        }
    });
}

// The canvas picture sets a scale, and from it and the viewBoxes follow the place and size of each
// gap and of its filled-in picture. The labels are gathered on the way and checked in all
// languages at the end, so that the geometry is worked out only once.
TEST_F(EarthGames, EveryStageOfAFillTheGapsGameFitsItsGapAndIsNamed)
{
    ConfigureOrbilo();
    runtime().storedSettings().setString("language", "en");
    OneClassToRuleThemAll::InitializeAll(true);
    // These point into the loaded templates and are no copies, so the templates have to stay
    // loaded until the language loop at the end is done.
    std::vector<const LoadText*> labels;  // the parts' names, checked in every language below
    for (std::size_t g = 0; g < std::size(kFillGapsGames); ++g) {
        const WorldGame& each = kFillGapsGames[g];
        SCOPED_TRACE(each.game);
        const rt::Object* game = gameTemplate(each.world, each.game);
        ASSERT_NE(game, nullptr);
        const auto* fill = game->getComponent<FillTheGaps>();
        ASSERT_NE(fill, nullptr);
        const rt::Object* picture = game->findChild(std::string("Canvas/") + kFillGapsPictures[g]);
        ASSERT_NE(picture, nullptr);
        const ViewBox whole = viewBoxOf(picture->getComponent<rt::UiImage>()->picturePath());
        ASSERT_GT(whole.width, 0);
        const auto* frame = picture->getComponent<rt::RectTransform>();
        // Canvas units per viewBox unit, taken from the width: a picture 1200 wide drawn 600 wide
        // gives 0.5. The height is then checked against the same factor.
        const float scale = frame->sizeDelta().x / whole.width;
        EXPECT_NEAR(frame->sizeDelta().y, whole.height * scale, 0.5f) << "the picture keeps its proportions";
        // Where a picture whose viewBox is a part of the whole lies on the canvas.
        auto place = [&](const ViewBox& box) {
            // With a whole of 1200 by 800 and a scale of 0.5, the box 100 200 300 100 lies (250 -
            // 600) * 0.5 = -175 across and (400 - 250) * 0.5 = 75 up from the picture's own
            // anchored position.
            return frame->anchoredPosition() + rt::Vec2{(box.x + box.width / 2 - whole.width / 2) * scale,
                                                        (whole.height / 2 - box.y - box.height / 2) * scale};
        };
        const rt::Object& items = *fill->itemsContainer;
        ASSERT_GE(items.childCount(), 3);
        for (int i = 0; i < items.childCount(); ++i) {
            const rt::Object& item = *items.child(i);
            SCOPED_TRACE(item.name());
            const std::string stage = item.getComponent<rt::UiImage>()->picturePath();
            const ViewBox box = viewBoxOf(stage);
            ASSERT_GT(box.width, 0);
            const rt::Vec2 itemSize = item.getComponent<rt::RectTransform>()->sizeDelta();
            // In the tray an item may have any size, so only the ratio of its sides is compared
            // with its picture's.
            EXPECT_NEAR(itemSize.x / itemSize.y, box.width / box.height, 0.02f) << "not stretched in the tray";
            const rt::Object* gap = fill->containersContainer->findChild(item.name());
            const rt::Object* filled = fill->okElementsContainer->findChild(item.name());
            ASSERT_NE(gap, nullptr) << "each item has its gap";
            ASSERT_NE(filled, nullptr) << "and its filled-in picture";
            EXPECT_EQ(filled->getComponent<rt::UiImage>()->picturePath(), stage);
            for (const rt::Object* shown : {gap, filled}) {
                const auto* rect = shown->getComponent<rt::RectTransform>();
                // Read for each of the two, because only the filled-in picture must be the item's
                // own; the gap may show another one with a different viewBox.
                const ViewBox own = viewBoxOf(shown->getComponent<rt::UiImage>()->picturePath());
                EXPECT_LT((rect->anchoredPosition() - place(own)).length(), 0.5f) << "at its picture's place";
                EXPECT_NEAR(rect->sizeDelta().x, own.width * scale, 0.5f);
                EXPECT_NEAR(rect->sizeDelta().y, own.height * scale, 0.5f);
            }
            // The label is optional; a stage without one is checked for its geometry alone.
            if (const rt::Object* label = item.findChild("Label")) {
                const auto* text = label->getComponent<LoadText>();
                ASSERT_NE(text, nullptr);
                const std::string name = LanguageManager::GetText(text->xmlSource, text->textIdGroup, text->textId);
                EXPECT_FALSE(name.empty()) << "the label has a text";
                // A slash in the result is taken as a sign that the text was not found and its
                // path came back instead.
                EXPECT_EQ(name.find('/'), std::string::npos) << "not a lookup path: " << name;
                labels.push_back(text);
            }
        }
    }
    for (LanguageCode code : AppPreferences::supportedLanguages) {
        SCOPED_TRACE(LanguageCodeName(code));
        LanguageManager::ChangeLanguage(code, true);
        for (const LoadText* text : labels) {
            const std::string name = LanguageManager::GetText(text->xmlSource, text->textIdGroup, text->textId);
            EXPECT_FALSE(name.empty()) << text->textId;
            EXPECT_NE(name, text->textId) << "a name in the language, not its id";
        }
    }
}

// Switches the river's group on by hand instead of playing the puzzle until it is complete. An
// instance is needed because the template is const and doesn't run.
TEST_F(EarthGames, TheWaterPuzzlesRiverRunsDownToTheSeaOnceItsGroupIsAlive)
{
    rt::Object* game = runtime().instantiate(*gameTemplate("water", "water_puzzle"));
    ASSERT_NE(game, nullptr);
    rt::Object* river = game->findChild("Board/Animations/river");
    ASSERT_NE(river, nullptr);
    river->setActive(true);
    // Sampled in the middle of each 0.2 s frame of ripples: one frame shows at a time, each a
    // third of a gap further downstream than the one before, and round again.
    std::vector<std::string> shown;
    // Half a frame ahead, so the samples fall at 0.1, 0.3, 0.5 and 0.7 s, well away from the
    // changes at 0.2, 0.4 and 0.6 s. The fourth is already in the second round and must show the
    // first frame again.
    runtime().step(0.1f);
    for (int sample = 0; sample < 4; ++sample) {
        std::string now;
        // The names of all visible frames are strung together, so two at once or none at all give
        // a string that matches no expected entry.
        for (const char* frame : {"river_flow_1", "river_flow_2", "river_flow_3"})
            if (river->findChild(frame)->activeSelf()) now += frame;
        shown.push_back(now);
        runtime().step(0.2f);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"river_flow_1", "river_flow_2", "river_flow_3", "river_flow_1"}));
}

// Once its group is alive the volcano smokes: every puff over the crater rises and grows
// within its loop, and comes back down to start again.
TEST_F(EarthGames, TheVolcanoSmokesOnceItsGroupIsAlive)
{
    rt::Object* game = runtime().instantiate(*gameTemplate("volcanos", "volcanos_puzzle"));
    ASSERT_NE(game, nullptr);
    rt::Object* smoke = game->findChild("Board/Animations/smoke");
    ASSERT_NE(smoke, nullptr);
    smoke->setActive(true);
    // The extremes below start from a pose reached after the group came alive, not from the one
    // stored in the template.
    runtime().step(0.05f);
    for (const char* name : {"smoke_puff_1", "smoke_puff_2", "smoke_puff_3"}) {
        rt::Object* puff = smoke->findChild(name);
        ASSERT_NE(puff, nullptr) << name;
        // The puffs are watched one after the other, the second only after the first one's 2.5 s.
        // Their phases don't matter, since each window is longer than a loop and so takes in the
        // whole rise and fall.
        float lowest = puff->localPosition().y, highest = lowest;
        float smallest = puff->localScale().x, largest = smallest;
        for (int frame = 0; frame < 150; ++frame) {  // 2.5 s, one loop and a little
            runtime().step(1.0f / 60);
            lowest = std::min(lowest, puff->localPosition().y);
            highest = std::max(highest, puff->localPosition().y);
            smallest = std::min(smallest, puff->localScale().x);
            largest = std::max(largest, puff->localScale().x);
        }
        // Only the span is judged, not the direction or the timing: a puff that stands still gives
        // 0 and fails.
        EXPECT_GT(highest - lowest, 0.1f) << name << " rises and falls back";
        EXPECT_GT(largest - smallest, 0.1f) << name << " grows and shrinks";
    }
}

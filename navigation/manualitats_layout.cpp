/*
 * Builds a crafts sheet from the current world's record, then runs its closing fade. onCreate
 * copies the record into `pin`, which SetText and SetImages need and without which both do
 * nothing. SetText makes one item per heading and step, sizing each after its text is set, and
 * keeps them in listText so the closing fade can reach them. CloseMe starts the fades, onUpdate
 * dims the rich labels frame by frame, and the end of the panel's fade leads to CloseAfterFadeOut.
 * `closing` covers the fade and `closed_` the time after it.
 */
#include "navigation/manualitats_layout.h"

#include <algorithm>
#include <string>

#include "audio/audio_manager.h"
#include "core/app_manager.h"
#include "core/app_preferences.h"
#include "core/messages.h"
#include "core/world.h"
#include "localisation/language_manager.h"
#include "runtime/input/input.h"
#include "runtime/log/log.h"
#include "runtime/messages/dispatcher.h"
#include "runtime/objects/object.h"
#include "runtime/objects/type_builder.h"
#include "runtime/rendering/text_rasterizer.h"
#include "runtime/resources/resources.h"
#include "runtime/runtime.h"
#include "runtime/tweens/fadeable.h"
#include "runtime/tweens/tweens.h"
#include "runtime/ui/button.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/scroll_view.h"
#include "runtime/ui/text_label.h"
#include "runtime/ui/ui_image.h"
#include "transitions/fade_in_text_mesh.h"

namespace {

using Source = LanguageManager::XmlSource;

constexpr float kCueRowHeight = 64;  // a cue chip's height, icon included
constexpr float kCueGap = 28;        // between two chips of a line
constexpr float kCueRowGap = 10;     // between two rows of chips, where a line's chips need more than one
constexpr float kCueLabelGap = 10;   // between a chip's icon and its label
constexpr float kTextMargin = 8;     // below a text, so descenders are never cut

std::string sheetText(const XMLWorldPin& sheet, const std::string& id)
{
    return LanguageManager::GetText(Source::main, sheet.textId, id);
}

// As a fade step reads it: the first fadeable component's, 1 without one.
float opacityOf(const rt::Object& object)
{
    for (int i = 0; i < object.componentCount(); ++i)
        if (const auto* fadeable = dynamic_cast<const rt::Fadeable*>(&object.component(i))) return fadeable->opacity();
    return 1;
}

}  // namespace

// The record is copied rather than pointed to, so the sheet keeps its own data for onStart. With
// no current world, or no record for its crafts id, `pin` stays empty and the sheet opens without
// steps or new pictures.
void ManualitatsLayout::onCreate()
{
    const World* world = WorldsManager::GetCurrentWorld();
    const XMLWorldPin* sheet = world ? PinsManager::GetPin(world->manualitatId) : nullptr;
    if (sheet)
        pin = *sheet;
    else
        rt::log::warning("The crafts sheet " + object().name() + " finds no crafts record for the current world " +
                         (world ? world->name : std::string("(none)")) + "; it shows no steps");
}

void ManualitatsLayout::onEnable()
{
    if (rt::ScrollView* scroll = scrollRect.get()) scroll->setNormalizedPosition(1);
}

void ManualitatsLayout::onStart()
{
    // The listener keeps a Ref and tests it on each click, so a click does nothing once the sheet
    // can no longer be reached.
    rt::Ref<ManualitatsLayout> self(this);
    if (rt::Button* button = closeButton.get())
        button->onClick.addListener([self] {
            if (ManualitatsLayout* sheet = self.get()) sheet->CloseMe();
        });
    SetText();
    SetImages();
    layout = object().childCount() > 0 ? object().child(0) : nullptr;
}

// titleMeshPro decides the label type for the whole sheet, not per item. When it is set, a
// template that carries only a plain label yields null here: its text is not written and fitHeight
// leaves its height alone.
rt::TextLabel* ManualitatsLayout::labelOf(const rt::Object& item) const
{
    if (titleMeshPro) return item.getComponent<rt::RichTextLabel>();
    return item.getComponent<rt::TextLabel>();
}

void ManualitatsLayout::SetText()
{
    if (!pin) return;
    if (rt::TextLabel* label = titleMeshPro ? titleMeshPro.get() : title.get())
        label->setText(sheetText(*pin, "title"));
    const rt::Object* heading = subtitol.get();
    const rt::Object* line = normalText.get();
    if (!heading || !line) {
        rt::log::error("The crafts sheet " + object().name() + " needs its subtitol and normalText templates");
        return;
    }
    rt::TextRasterizer measure;  // its images go with it: only their sizes are wanted
    // Sections and steps are counted from 1 and the first empty text ends each count. With texts
    // for subtitol_1, cont1_1, cont1_2 and subtitol_2, the sheet shows a heading, two lines and a
    // second heading. A gap in the numbering hides everything after it, so ids must run without
    // holes.
    for (int s = 1;; ++s) {
        const std::string section = std::to_string(s);
        const std::string headingText = sheetText(*pin, "subtitol_" + section);
        if (headingText.empty()) break;
        if (rt::Object* made = addItem(*heading, headingText)) fitHeight(*made, 0, measure);
        for (int k = 1;; ++k) {
            const std::string lineId = "cont" + section + "_" + std::to_string(k);
            const std::string lineText = sheetText(*pin, lineId);
            if (lineText.empty()) break;
            rt::Object* made = addItem(*line, "- " + lineText);
            // A failed copy loses only its own line; the count goes on to the next step.
            if (!made) continue;
            // Cues are looked up by the same id as the step's text, such as cont1_2. The chips are
            // made first because the line's final height must include the rows they take.
            const auto cues = pin->safetyCues.find(lineId);
            const bool hasCues = cues != pin->safetyCues.end() && !cues->second.empty();
            fitHeight(*made, hasCues ? addCues(*made, cues->second, measure) : 0, measure);
        }
    }
}

rt::Object* ManualitatsLayout::addItem(const rt::Object& itemTemplate, const std::string& text)
{
    rt::Object* made = rt::runtime().instantiate(itemTemplate, contentText.get(), rt::KeepWorld::No);
    if (!made) return nullptr;
    // Every item made is recorded here, since the closing fade goes through listText to reach the
    // rich labels. The copy is then switched on, which lets the templates themselves stay
    // inactive.
    listText.emplace_back(made);
    made->setActive(true);
    if (rt::TextLabel* label = labelOf(*made)) label->setText(text);
    return made;
}

// Works in passes: make and measure every chip, assign each to a row, then place them. Placement
// has to wait for the row count because positions are measured up from the line's bottom edge. A
// missing template or no usable chip returns 0, so the line gets no extra height.
float ManualitatsLayout::addCues(rt::Object& line, const std::vector<SafetyCue>& cues, rt::TextRasterizer& measure)
{
    const rt::Object* chipTemplate = cueTemplate.get();
    if (!chipTemplate) {
        rt::log::error("The crafts sheet " + object().name() + " has no cueTemplate; the safety cues are not shown");
        return 0;
    }
    const rt::TextLabel* lineLabel = labelOf(line);
    std::vector<std::pair<rt::RectTransform*, float>> chips;  // with their widths
    for (SafetyCue cue : cues) {
        rt::Object* chip = rt::runtime().instantiate(*chipTemplate, &line, rt::KeepWorld::No);
        if (!chip) continue;
        chip->setName("Cue_" + std::string(SafetyCueTextId(cue)));
        chip->setActive(true);
        // The chip template's child order matters: child 0 carries the icon and child 1 the label.
        // A chip lacking either is still laid out with what it has.
        auto* icon = chip->child(0) ? chip->child(0)->getComponent<rt::UiImage>() : nullptr;
        if (icon) icon->setPicture(std::string(SafetyCuePicture(cue)));
        // The icon is counted as wide as the row is high. With a label measured at 118, the chip
        // is 64 + 10 + 118 + 8 = 200 wide.
        float width = kCueRowHeight;
        if (rt::TextLabel* label = chip->childCount() > 1 ? chip->child(1)->getComponent<rt::TextLabel>() : nullptr) {
            // The line's font, so that every language's letters are there.
            if (lineLabel) label->setFont(lineLabel->font());
            // Wrapping is turned off and the text set before measuring, so the measured width is
            // that of the whole label on a single line.
            label->setWrap(false);
            label->setText(LanguageManager::GetText(Source::main, std::string(kSafetyCuesTextGroup),
                                                    std::string(SafetyCueTextId(cue))));
            const float labelWidth = measure.rasterize(*label).size().x;
            if (auto* rect = label->object().getComponent<rt::RectTransform>())
                rect->setSizeDelta({labelWidth + kTextMargin, kCueRowHeight});
            width += kCueLabelGap + labelWidth + kTextMargin;
        }
        // Only chips with a rect enter the layout; others take no part in the rows or the returned
        // height.
        if (auto* rect = chip->getComponent<rt::RectTransform>()) chips.emplace_back(rect, width);
    }
    if (chips.empty()) return 0;
    // Left to right, a new row when the next chip would pass the line's right edge.
    const auto* lineRect = line.getComponent<rt::RectTransform>();
    const float available = lineRect ? lineRect->size().x : 0;
    std::vector<int> rowOf;
    float x = 0;
    int row = 0;
    for (const auto& [rect, width] : chips) {
        // With 600 available and three chips of 200, the first starts at 0 and the second at 228.
        // The third would start at 456 and end at 656, so it opens row 1. The x > 0 test keeps a
        // chip wider than the line from leaving an empty row before it, and an unknown width of 0
        // puts all chips in one row.
        if (x > 0 && available > 0 && x + width > available) {
            ++row;
            x = 0;
        }
        rowOf.push_back(row);
        x += width + kCueGap;
    }
    const int rows = row + 1;
    x = 0;
    for (size_t i = 0; i < chips.size(); ++i) {
        if (i > 0 && rowOf[i] != rowOf[i - 1]) x = 0;
        auto [rect, width] = chips[i];
        rect->setAnchors({0, 0}, {0, 0});
        rect->setPivot({0, 0});
        // Anchors and pivot are the line's bottom left corner, so row 0, the top one, gets the
        // largest y. With two rows, row 0 sits at 1 * (64 + 10) = 74 and row 1 at 0.
        rect->setAnchoredPosition({x, float(rows - 1 - rowOf[i]) * (kCueRowHeight + kCueRowGap)});
        rect->setSizeDelta({width, kCueRowHeight});
        x += width + kCueGap;
    }
    // Gaps count only between rows: two rows take 2 * 64 + 10 = 138, a single row 64.
    return float(rows) * kCueRowHeight + float(rows - 1) * kCueRowGap;
}

void ManualitatsLayout::fitHeight(rt::Object& item, float extra, rt::TextRasterizer& measure)
{
    auto* rect = item.getComponent<rt::RectTransform>();
    const rt::TextLabel* label = labelOf(item);
    if (!rect || !label) return;
    // The text wraps at the rect's actual width, while the size delta's own x is written back
    // unchanged, so only the height changes. A text 90 high with 138 of cue rows gives 90 + 8 +
    // 138 = 236. A width of 0 or less is passed on as 0.
    const float width = rect->size().x;
    const float textHeight = measure.rasterize(*label, {.wrapWidth = width > 0 ? width : 0.0f}).size().y;
    rect->setSizeDelta({rect->sizeDelta().x, textHeight + kTextMargin + extra});
}

void ManualitatsLayout::SetImages()
{
    rt::Object* slots = imagesContent.get();
    if (!slots || !pin) return;
    for (int i = 0; i < slots->childCount(); ++i) {
        // Slots count from 0 but picture names from 1: the third slot looks for the record's image
        // name followed by _3. The path has no extension; .svg and .png are the ones looked for.
        const std::string path = AppPreferences::pathImagesManualitats + pin->image + "_" + std::to_string(i + 1);
        auto* image = slots->child(i)->getComponent<rt::UiImage>();
        const bool found = rt::runtime().resources().locate(path, {".svg", ".png"}, rt::IfMissing::Quiet).has_value();
        // A slot that fails either check keeps the picture it had, and the remaining slots are
        // still filled.
        if (!image || !found) {
            rt::log::error("Trying to get manualitats image with name: " + path +
                           ". Every object under imagesContent needs an image, and every image its picture");
            continue;
        }
        image->setPicture(path);
    }
}

void ManualitatsLayout::onUpdate()
{
    if (closing && titleMeshPro && alpha > 0) {
        // Clamped at 0, which also ends this branch: 0.01 less a frame of 0.016 gives 0, and the
        // next frame skips it.
        alpha = std::max(0.0f, alpha - rt::runtime().clock().deltaTime);
        rt::Color color = titleMeshPro->color();
        color.a = alpha;
        titleMeshPro->setColor(color);
        for (const rt::Ref<rt::Object>& item : listText)
            if (rt::Object* o = item.get())
                if (auto* label = o->getComponent<rt::RichTextLabel>()) label->setColor(color);
    }
    if (rt::runtime().input().backKeyHeld() && AppManager::globalState == GlobalState::PopUpOpen) CloseMe();
}

void ManualitatsLayout::CloseMe()
{
    // The back key held down asks on every frame; one close is enough.
    if (closing || closed_) return;
    // `closing` alone is not enough for the guard above: CloseAfterFadeOut clears it while the
    // object still waits to be destroyed, and `closed_` blocks a second close during that wait.
    rt::log::info("close button popup Modal pressed");
    AudioManager::PlayEffect(AudioManager::EffectAudio::backOrClose);
    if (!layout) layout = object().childCount() > 0 ? object().child(0) : nullptr;
    const float duration = AppPreferences::fadeOutTimePopUps;
    rt::Tweens& tweens = rt::runtime().tweens();
    // From where each one is: a slide of the slideshow that is hidden stays hidden.
    const auto fadeOut = [&](rt::Object& element) {
        tweens.fade(element, {.from = opacityOf(element), .to = 0.0f, .duration = duration});
    };
    const auto fadeChildren = [&](rt::Object* parent) {
        if (!parent) return;
        for (int i = 0; i < parent->childCount(); ++i) fadeOut(*parent->child(i));
    };
    // Each call fades direct children only, so the pictures and text items, held by parents of
    // their own, need separate calls.
    fadeChildren(layout.get());
    fadeChildren(imagesContent.get());
    fadeChildren(contentText.get());
    if (rt::Button* button = closeButton.get()) fadeOut(button->object());
    closing = true;
    rt::Ref<ManualitatsLayout> self(this);
    // The panel's fade is the one that carries the completion call; it ends the close for all the
    // others.
    if (rt::Object* panel = layout.get())
        tweens.fade(*panel, {.from = 1.0f, .to = 0.0f, .duration = duration, .onComplete = [self] {
                                 if (ManualitatsLayout* sheet = self.get()) sheet->CloseAfterFadeOut();
                             }});
    if (rt::RichTextLabel* rich = titleMeshPro.get()) {
        rt::Color color = rich->color();
        color.a = alpha;
        for (const rt::Ref<rt::Object>& item : listText)
            if (rt::Object* o = item.get()) {
                if (auto* label = o->getComponent<rt::RichTextLabel>()) label->setColor(color);
                // An item still fading in would raise its opacity again while onUpdate lowers it,
                // so its own fade is stopped.
                if (auto* fadeIn = o->getComponent<FadeInTextMesh>()) fadeIn->fading = false;
            }
    }
    if (!layout) {
        rt::log::warning("The crafts sheet " + object().name() + " has no panel to fade; it closes at once");
        CloseAfterFadeOut();
    }
}

void ManualitatsLayout::CloseAfterFadeOut()
{
    if (closed_) return;
    rt::runtime().messages().send({.name = Messages::PopUpClosed});
    if (rt::Object* slots = imagesContent.get())
        for (int i = 0; i < slots->childCount(); ++i)
            if (auto* image = slots->child(i)->getComponent<rt::UiImage>()) image->setOpacity(1);
    // Set before the object is switched off and `closing` cleared, so no moment is left in which
    // CloseMe could start again.
    closed_ = true;
    object().setActive(false);
    closing = false;
    rt::runtime().destroy(object(), 1);
}

// Only the references set from outside are registered as fields. listText, layout, pin, closing
// and alpha are filled while the sheet runs and stay out.
void ManualitatsLayout::registerType()
{
    rt::TypeBuilder<ManualitatsLayout>("ManualitatsLayout")
        .field("contentText", &ManualitatsLayout::contentText)
        .field("imagesContent", &ManualitatsLayout::imagesContent)
        .field("scrollRect", &ManualitatsLayout::scrollRect)
        .field("closeButton", &ManualitatsLayout::closeButton)
        .field("title", &ManualitatsLayout::title)
        .field("subtitol", &ManualitatsLayout::subtitol)
        .field("normalText", &ManualitatsLayout::normalText)
        .field("titleMeshPro", &ManualitatsLayout::titleMeshPro)
        .field("cueTemplate", &ManualitatsLayout::cueTemplate)
        .method("SetText", &ManualitatsLayout::SetText)
        .method("CloseMe", &ManualitatsLayout::CloseMe)
        .method("CloseAfterFadeOut", &ManualitatsLayout::CloseAfterFadeOut);
}

// The crafts and experiments sheet of a world: a scrolling pop-up with a
// title, numbered sections of steps, the sheet's pictures and a close button.
// A fresh instance builds itself on its first frame from the current world's
// crafts record (texts from the record's group of the main texts, pictures
// under AppPreferences::pathImagesManualitats), fades out on closing,
// announces "PopUpClosed" and destroys itself a second later.
//
// A step of the record with safety cues (a grown-up helps, hot, sharp, small
// parts, water or mess) shows a row of cue chips under its text, each an icon
// and a short label, made from cueTemplate. Each text item's height follows
// its wrapped text, so the rows stack without overlapping in any language.
#pragma once

#include <optional>
#include <vector>

#include "localisation/pins_manager.h"
#include "runtime/objects/component.h"
#include "runtime/objects/handle.h"

namespace rt {
class Button;
class Object;
class RichTextLabel;
class ScrollView;
class TextLabel;
class TextRasterizer;
}  // namespace rt

class ManualitatsLayout : public rt::Component {
public:
    rt::Ref<rt::Object> contentText;    // parent of the text items, in order
    rt::Ref<rt::Object> imagesContent;  // parent of the picture slots; each child carries an image
    rt::Ref<rt::ScrollView> scrollRect;
    rt::Ref<rt::Button> closeButton;
    rt::Ref<rt::TextLabel> title;               // used when titleMeshPro is not set
    rt::Ref<rt::Object> subtitol;               // template of a section heading
    rt::Ref<rt::Object> normalText;             // template of a step line
    rt::Ref<rt::RichTextLabel> titleMeshPro;    // optional; when set every item uses its rich label
    rt::Ref<rt::Object> cueTemplate;            // template of a cue chip: an image with a label below it
    std::vector<rt::Ref<rt::Object>> listText;  // the text items made, in order
    rt::Ref<rt::Object> layout;                 // the first child of the root: the visible panel
    std::optional<XMLWorldPin> pin;             // the current world's crafts record
    bool closing = false;
    float alpha = 1;  // opacity of the rich labels during the close fade

    void SetText();
    // Fades out over AppPreferences::fadeOutTimePopUps; a close already running ignores further requests.
    void CloseMe();
    void CloseAfterFadeOut();
    // Closed and waiting for its destruction: a new opening needs a new instance.
    bool isClosed() const { return closed_; }

    void onCreate() override;
    void onEnable() override;
    void onStart() override;
    void onUpdate() override;
    static void registerType();

private:
    void SetImages();
    // A copy of `itemTemplate` under contentText showing `text`, added to listText.
    rt::Object* addItem(const rt::Object& itemTemplate, const std::string& text);
    rt::TextLabel* labelOf(const rt::Object& item) const;
    // The line's chips, in as many rows as its width needs; returns the height they take.
    // `measure` lays the texts out as the renderer will, to size the items.
    float addCues(rt::Object& line, const std::vector<SafetyCue>& cues, rt::TextRasterizer& measure);
    // The item's height becomes its wrapped text's, plus `extra` (its cue row).
    void fitHeight(rt::Object& item, float extra, rt::TextRasterizer& measure);

    bool closed_ = false;
};

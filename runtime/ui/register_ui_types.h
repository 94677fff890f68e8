// Registers the interface component types and their content fields:
// RectTransform, Canvas, Image, Button, CanvasGroup, ScrollView, RectMask,
// VerticalLayoutGroup, and the text labels (TextLabel, RichTextLabel).
// Call once at start-up, before content is loaded; calling again is harmless.
#pragma once

namespace rt {

void registerUiTypes();

}  // namespace rt

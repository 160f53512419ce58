/*
 * Shows and steps the hint limit in the settings panel. The row keeps no copy of the limit: Show
 * and Press both read it from the preference store, so the label follows what is stored.
 */
#include "Scripts/screens/HintLimitRow.h"

#include "Scripts/hint/HintLimit.h"
#include "Scripts/screens/ScreenUI.h"
#include "Scripts/visual/ButtonClickEffect.h"
#include "engine/io/PrefStore.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"
#include "engine/scene/ui/Button.h"
#include "engine/scene/ui/Text.h"

namespace {
constexpr float kHeight = 76;
const tess::Color kValueColour = tess::Color::FromBytes(255, 214, 102);
}  // namespace

void HintLimitRow::Start() { Show(); }

void HintLimitRow::Show() {
    if (tess::Text* t = value.get()) t->text = hint::ReadHintLimit(GetEngine().prefs()).Label();
}

// Stores first and shows afterwards, since Show reads the limit back from the store; with 3
// stored, a press stores and shows 5.
void HintLimitRow::Press() {
    tess::PrefStore& prefs = GetEngine().prefs();
    hint::StoreHintLimit(prefs, hint::ReadHintLimit(prefs).Next());
    Show();
}

HintLimitRow& AddHintLimitRow(AppContext& app, tess::Node& frame, float y, float width) {
    tess::Node& n = screens::Place(frame, "SettingHints", {0, y}, {width, kHeight});
    screens::AddImage(n, "row", true);
    auto& row = n.AddComponent<HintLimitRow>();
    tess::Button& b = n.AddComponent<tess::Button>();
    n.AddComponent<ButtonClickEffect>(app);
    tess::Ref<HintLimitRow> self(&row);
    b.onClick.AddListener([self] {
        if (self) self->Press();
    });
    // The texts sit 24 inside the row's ends: at width 500 the label's centre is -96 and its left
    // edge -226, the value's centre 146 and its right edge 226.
    screens::AddText(n, "Label", {-width / 2 + 24 + 130, 2}, {260, 56}, "Hints per game", 28, tess::TextFace::Display,
                     tess::TextAnchor::MiddleLeft);
    tess::Text& value = screens::AddText(n, "Value", {width / 2 - 24 - 80, 2}, {160, 56}, "3", 28,
                                         tess::TextFace::Display, tess::TextAnchor::MiddleRight);
    value.color = kValueColour;
    // Show does nothing while this is unset; once set, the 3 above gives way to the stored limit
    // when Start runs.
    row.value = &value;
    return row;
}

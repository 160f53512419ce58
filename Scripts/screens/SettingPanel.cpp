#include "Scripts/context/AppContext.h"
#include "Scripts/screens/HintLimitRow.h"
#include "Scripts/screens/Panels.h"
#include "Scripts/screens/ScreenUI.h"
#include "Scripts/screens/Setting.h"
#include "Scripts/visual/ButtonClickEffect.h"
#include "engine/scene/Node.h"
#include "engine/scene/ui/Button.h"
#include "engine/scene/ui/Image.h"
#include "engine/scene/ui/Text.h"

using screens::AddButton;
using screens::Place;

namespace {
constexpr float kIcon = 104;
constexpr float kIconStep = 112;
constexpr float kWide = 400;
constexpr float kWideHeight = 104;
constexpr float kSwitchHeight = 76;
constexpr float kSwitchStep = 84;
constexpr float kSwitchRows = 3 * kSwitchStep;  // the panel grows by the three switch rows
constexpr float kHintRowGrowth = 90;            // and by the hint limit's row

// An off-mark over a switch, shown while the setting is off.
tess::Image& AddOffMark(tess::Node& button) {
    tess::Node& mark = Place(button, "Off", {0, 0}, {kIcon, kIcon});
    tess::Image& img = screens::AddImage(mark, "icon_off");
    img.raycastTarget = false;
    img.enabled = false;
    return img;
}

// A switch row: its caption on the left, the on/off switch on the right; the whole row is the button.
tess::Image& AddSwitch(AppContext& app, tess::Node& frame, const std::string& name, float y, const std::string& caption,
                       std::function<void()> action) {
    tess::Node& n = Place(frame, name, {0, y}, {kWide, kSwitchHeight});
    screens::AddImage(n, "row", true);
    tess::Button& b = n.AddComponent<tess::Button>();
    n.AddComponent<ButtonClickEffect>(app);
    b.onClick.AddListener(std::move(action));
    screens::AddText(n, "Label", {-44, 2}, {260, 56}, caption, 28, tess::TextFace::Display,
                     tess::TextAnchor::MiddleLeft);
    tess::Node& knob = Place(n, "Switch", {kWide / 2 - 62, 0}, {84, 50});
    tess::Image& img = screens::AddImage(knob, "switch_off");
    img.preserveAspect = true;
    img.raycastTarget = false;
    return img;
}
}  // namespace

tess::Node& BuildSettingPanel(tess::Node& canvas, AppContext& app, SettingPlace place) {
    const bool inGame = place == SettingPlace::Game;
    tess::Node& root = canvas.CreateChild("SettingPanel");
    screens::Stretch(root);
    Setting& setting = root.AddComponent<Setting>(app);
    tess::Ref<Setting> self(&setting);
    setting.blackImage = &screens::AddBackdrop(root, "SettingShadow", 0.7f);

    // GamePlayUI opens the panel by this node's name. Centred in the room under the banner's strip, as
    // the other dialogs are: the panel is nearly as tall as that room.
    tess::Node& frame = Place(root, "Setting", {0, -screens::kBannerRoom / 2},
                              {600, (inGame ? 720.0f : 740.0f) + kSwitchRows + kHintRowGrowth});
    screens::AddImage(frame, "panel", true);
    setting.frame = &frame;
    const float topY = frame.rect.sizeDelta.y / 2;

    tess::Node& header = Place(frame, "Header", {0, topY - 10}, {500, 100});
    screens::AddImage(header, "panel_header", true).raycastTarget = false;
    screens::AddText(header, "Caption", {0, 4}, {420, 70}, inGame ? "Paused" : "Settings", 44);

    auto on = [self](void (Setting::*method)()) {
        return [self, method] {
            if (self) (self.get()->*method)();
        };
    };
    tess::Button& close =
        AddButton(app, frame, "SettingClose", {255, topY - 40}, {84, 84}, "btn_close", "", on(&Setting::ResumeButton));
    // The keyboard's first stop: back to the game when paused, out of the panel in the menu.
    if (!inGame) close.focusRole = tess::FocusRole::First;

    // A row of switches and links.
    const float rowY = topY - 180;
    const float x0 = -2 * kIconStep;
    tess::Button& sound = AddButton(app, frame, "SettingSound", {x0, rowY}, {kIcon, kIcon}, "btn_sound_on", "",
                                    on(&Setting::SoundButton));
    setting.sprSoundOff = &AddOffMark(sound.GetNode());
    tess::Button& music = AddButton(app, frame, "SettingMusic", {x0 + kIconStep, rowY}, {kIcon, kIcon}, "btn_music_on",
                                    "", on(&Setting::MusicButton));
    setting.sprMusicOff = &AddOffMark(music.GetNode());
    AddButton(app, frame, "SettingRank", {x0 + 2 * kIconStep, rowY}, {kIcon, kIcon}, "btn_leaderboard", "",
              on(&Setting::RankButton));
    AddButton(app, frame, "SettingRate", {x0 + 3 * kIconStep, rowY}, {kIcon, kIcon}, "btn_rate", "",
              on(&Setting::RateButton));
    AddButton(app, frame, "SettingPolicy", {x0 + 4 * kIconStep, rowY}, {kIcon, kIcon}, "btn_policy", "",
              on(&Setting::Policy));
    const char* captions[] = {"Sound", "Music", "Ranking", "Rate", "Privacy"};
    for (int k = 0; k < 5; ++k)
        screens::AddText(frame, std::string("Caption") + captions[k], {x0 + k * kIconStep, rowY - 74}, {110, 36},
                         captions[k], 22);

    // The switches, one under the other (viewing, then dealing), then the hint limit.
    const float switchY = rowY - 150;
    setting.switchContrast =
        &AddSwitch(app, frame, "SettingContrast", switchY, "High contrast", on(&Setting::ContrastButton));
    setting.switchMotion =
        &AddSwitch(app, frame, "SettingMotion", switchY - kSwitchStep, "Reduced motion", on(&Setting::MotionButton));
    setting.switchFairDeal =
        &AddSwitch(app, frame, "SettingFairDeal", switchY - 2 * kSwitchStep, "Fair deal", on(&Setting::FairDealButton));
    const float hintRowY = switchY - 2 * kSwitchStep - kHintRowGrowth;
    AddHintLimitRow(app, frame, hintRowY, kWide);

    // The main actions, one under the other.
    float y = hintRowY - 130;
    if (inGame) {
        AddButton(app, frame, "SettingResume", {0, y}, {kWide, kWideHeight}, "button_green", "Resume",
                  on(&Setting::ResumeButton))
            .focusRole = tess::FocusRole::First;
        y -= 120;
        AddButton(app, frame, "SettingRestart", {0, y}, {kWide, kWideHeight}, "button_orange", "Restart",
                  on(&Setting::ReSetButton));
        y -= 120;
        AddButton(app, frame, "SettingHome", {0, y}, {kWide, kWideHeight}, "button_blue", "Home",
                  on(&Setting::HomeButton));
    } else {
        AddButton(app, frame, "SettingResume", {0, y}, {kWide, kWideHeight}, "button_green", "Back",
                  on(&Setting::ResumeButton));
        y -= 120;
        AddButton(app, frame, "SettingStats", {0, y}, {kWide, kWideHeight}, "button_blue", "Statistics",
                  on(&Setting::StatsButton));
        y -= 130;
        AddButton(app, frame, "SettingExit", {0, y}, {kWide, kWideHeight}, "button_grey", "Quit game",
                  on(&Setting::ExitButton));
    }
    frame.SetActive(false);
    return root;
}

/*
 * Builds the menu each time its scene loads: a camera, one canvas with everything the player sees,
 * and a second canvas for the fade. The Menu component is the hub; this code fills its fields with
 * the nodes and panels it makes, and the buttons call back into it. Order matters: Menu must exist
 * before the buttons that refer to it, the stats book before the card and panel that share it, and
 * the dialogs come after the pieces they have to cover.
 */
#include "Scenes/MenuScene.h"

#include "Scenes/MenuPromotions.h"
#include "Scenes/PersistentObjects.h"
#include "Scripts/context/AppContext.h"
#include "Scripts/leaderboard/LeaderBoard.h"
#include "Scripts/leaderboard/LeaderBoardPanel.h"
#include "Scripts/replay/ReplayViewer.h"
#include "Scripts/replay/ReplayViewerPanel.h"
#include "Scripts/screens/Menu.h"
#include "Scripts/screens/Panels.h"
#include "Scripts/screens/ScreenUI.h"
#include "Scripts/screens/Setting.h"
#include "Scripts/stats/StatsBook.h"
#include "Scripts/stats/StatsPanel.h"
#include "Scripts/stats/StatsScreen.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/ui/Button.h"
#include "engine/scene/ui/Canvas.h"
#include "engine/scene/ui/Image.h"

namespace {

constexpr int UI_ORDER = 10;
// Higher than UI_ORDER, so the curtain is drawn over the whole menu canvas, open dialogs included.
constexpr int CURTAIN_ORDER = 90;
constexpr float BAR_HEIGHT = 160;
// The mode buttons: two rows over the daily challenge's card, above the bottom bar, columns at -155
// and 155 (the single 8x8 button of the first game sits lower, centred, with no daily card).
constexpr float MODE_LOW_Y = 352;
// Centres are measured up from the bottom edge, so the stack just fits: the bar ends at 160, the
// daily card spans 184 to 280, the low row 286 to 418 and the high row 428 to 560. Changing one
// height or centre means checking its neighbours; only 6 units separate the card from the low row.
constexpr float MODE_HIGH_Y = 494;
constexpr tess::Vec2 MODE_SIZE{264, 132};
constexpr float DAILY_Y = 232;
constexpr tess::Vec2 DAILY_SIZE{600, 96};
constexpr float SIDE_SIZE = 112;

using screens::AnchorAt;
using screens::Place;

// Anchors the button's centre to the bottom middle of the canvas, so pos.y counts up from the
// bottom edge whatever the window's height. It is handed back at scale 0 and stays invisible until
// something scales it up.
tess::Node& ModeButton(AppContext& app, tess::Node& canvas, Menu& menu, const char* name, const char* sprite,
                       tess::Vec2 pos, model::Mode mode) {
    tess::Ref<Menu> self(&menu);
    // The click handler holds a checked reference, not a bare pointer, so a click that outlives
    // the menu does nothing.
    tess::Button& b = screens::AddButton(app, canvas, name, pos, MODE_SIZE, sprite, "", [self, mode] {
        if (self) self->GotoGame(mode);
    });
    tess::Node& n = b.GetNode();
    AnchorAt(n, {0.5f, 0}, {0.5f, 0.5f});
    n.SetLocalScale(0);
    return n;
}

// Takes the handler as a pointer to a Menu method, so one helper serves all the bar's buttons.
// Like the mode buttons, they start at scale 0.
tess::Node& SideButton(AppContext& app, tess::Node& bar, Menu& menu, const char* name, const char* sprite, float x,
                       void (Menu::*method)()) {
    tess::Ref<Menu> self(&menu);
    tess::Button& b = screens::AddButton(app, bar, name, {x, 0}, {SIDE_SIZE, SIDE_SIZE}, sprite, "", [self, method] {
        if (self) (self.get()->*method)();
    });
    b.GetNode().SetLocalScale(0);
    return b.GetNode();
}

}  // namespace

void BuildMenuScene(tess::Scene& scene, AppContext& app) {
    EnsurePersistentObjects(scene, app);
    AddSceneCommons(scene);
    tess::Node& cam = scene.CreateNode("Main Camera");
    cam.tag = "MainCamera";
    cam.localPosition = {0, 0, -10};
    auto& camera = cam.AddComponent<tess::Camera>();
    camera.orthographicSize = 6.4f;
    camera.backgroundColor = tess::Color::FromBytes(24, 14, 48);

    tess::Node& canvas = scene.CreateNode("MenuCanvas");
    canvas.AddComponent<tess::Canvas>().sortingOrder = UI_ORDER;
    // Added while its fields are still unset, because the button callbacks below need a Menu to
    // refer to.
    Menu& menu = canvas.AddComponent<Menu>(app);

    tess::Node& bg = canvas.CreateChild("Background");
    screens::CoverScreen(bg);
    tess::Image& bgImage = screens::AddImage(bg, "background");
    bgImage.raycastTarget = false;
    bgImage.cover = true;

    // The bars start just off their edges and slide in.
    tess::Node& top = Place(canvas, "Top", {0, 0}, {720, BAR_HEIGHT});
    // The bar's bottom edge is pinned to the top of the screen, so at offset 0 the whole bar lies
    // outside.
    AnchorAt(top, {0.5f, 1}, {0.5f, 0});
    screens::AddImage(top, "top_bar").raycastTarget = false;
    menu.top = &top;

    tess::Node& title = Place(canvas, "Title", {0, -330}, {560, 180});
    AnchorAt(title, {0.5f, 1}, {0.5f, 0.5f});
    screens::AddImage(title, "title").raycastTarget = false;
    title.SetLocalScale(0);
    menu.title = &title;

    // Starts 1400 units below its anchor. On a canvas 1280 high the anchor is at about 718, so the
    // centre starts near -682, well out of view.
    tess::Node& character = Place(canvas, "Character", {0, -1400}, {290, 290});
    // A little above the middle, to leave the mode buttons their room.
    AnchorAt(character, {0.5f, 0.561f}, {0.5f, 0.5f});
    screens::AddImage(character, "mascot").raycastTarget = false;
    menu.character = &character;

    tess::Node& bottom = Place(canvas, "Bottom", {0, -BAR_HEIGHT}, {720, BAR_HEIGHT});
    // Here the bar's own bottom edge is the pivot, so it takes an offset of minus the full height
    // to put its top edge on the screen's bottom edge.
    AnchorAt(bottom, {0.5f, 0}, {0.5f, 0});
    screens::AddImage(bottom, "bottom_bar");
    menu.bottom = &bottom;

    menu.button88 = &ModeButton(app, canvas, menu, "Button88", "mode_8x8", {-155, MODE_HIGH_Y}, model::Mode::Classic);
    // The classic game is where a keyboard or controller player starts.
    menu.button88->GetComponent<tess::Button>()->focusRole = tess::FocusRole::First;
    menu.button1010 = &ModeButton(app, canvas, menu, "Button1010", "mode_10x10", {155, MODE_HIGH_Y}, model::Mode::Big);
    menu.buttonBomb = &ModeButton(app, canvas, menu, "ButtonBomb", "mode_bomb", {0, MODE_LOW_Y}, model::Mode::Bomb);
    menu.buttonRotate =
        &ModeButton(app, canvas, menu, "ButtonTimed", "mode_timed", {0, MODE_LOW_Y}, model::Mode::Timed);

    // One book serves both the daily card and the stats panel, so the two read the same records.
    StatsBook& book = canvas.AddComponent<StatsBook>();
    tess::Ref<Menu> self(&menu);
    menu.buttonDaily = &BuildDailyEntry(canvas, app, book, {0, DAILY_Y}, DAILY_SIZE, [self] {
        if (self) self->StartDaily();
    });
    AnchorAt(*menu.buttonDaily, {0.5f, 0}, {0.5f, 0.5f});
    menu.buttonDaily->SetLocalScale(0);

    // Five buttons 112 wide at this spacing leave gaps of 24. The outermost centres are at -272
    // and 272, so their edges reach 328, inside the bar's half width of 360.
    const float step = 136;
    menu.buttonRank =
        &SideButton(app, bottom, menu, "ButtonRank", "btn_leaderboard", -2 * step, &Menu::LeaderBoardClick);
    menu.buttonStats = &SideButton(app, bottom, menu, "ButtonStats", "btn_stats", -step, &Menu::StatsClick);
    menu.buttonRate = &SideButton(app, bottom, menu, "ButtonRate", "btn_rate", 0, &Menu::RateClick);
    menu.buttonShare = &SideButton(app, bottom, menu, "ButtonShare", "btn_share", step, &Menu::ShareClick);
    menu.buttonSetting = &SideButton(app, bottom, menu, "ButtonSetting", "btn_settings", 2 * step, &Menu::SettingClick);

    AddMenuPromotions(canvas, app);
    tess::Node& settingPanel = BuildSettingPanel(canvas, app, SettingPlace::Menu);
    menu.setting = settingPanel.GetComponent<Setting>();
    menu.leaderBoard = BuildLeaderBoardPanel(canvas, app).GetComponent<LeaderBoard>();
    StatsScreen& stats = BuildStatsPanel(canvas, app, book);
    menu.statsScreen = &stats;
    // The settings panel is built before the stats screen, so the link between them can only be
    // made here.
    if (Setting* setting = menu.setting.get()) setting->statsScreen = &stats;
    menu.replayViewer = &BuildReplayViewer(canvas, app);

    tess::Node& curtainCanvas = scene.CreateNode("MenuCurtainCanvas");
    curtainCanvas.AddComponent<tess::Canvas>().sortingOrder = CURTAIN_ORDER;
    tess::Node& curtain = curtainCanvas.CreateChild("BlackIn");
    screens::CoverScreen(curtain);
    // Clear and inactive at first, so it hides nothing. Menu gets the image, not the node, and
    // whoever starts the fade must activate the node as well as change the colour.
    tess::Image& black = curtain.AddComponent<tess::Image>();
    black.color = tess::Color::Clear();
    curtain.SetActive(false);
    menu.blackIn = &black;
}

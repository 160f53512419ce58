#include "Scenes/GamePlayScene.h"

#include <algorithm>
#include <cmath>

#include "Scenes/GamePlayDialogs.h"
#include "Scenes/GamePlayHint.h"
#include "Scenes/GamePlayItems.h"
#include "Scenes/PersistentObjects.h"
#include "Scripts/board/Block.h"
#include "Scripts/board/BlockTemplates.h"
#include "Scripts/board/Cells.h"
#include "Scripts/board/GamePlayUI.h"
#include "Scripts/board/PoolCrack.h"
#include "Scripts/board/PoolsCellShadow.h"
#include "Scripts/board/ScoreAndEffect.h"
#include "Scripts/context/AppContext.h"
#include "Scripts/flow/FocusPause.h"
#include "Scripts/flow/GameParts.h"
#include "Scripts/flow/KeyPlay.h"
#include "Scripts/flow/Manager.h"
#include "Scripts/visual/CCamera.h"
#include "Scripts/visual/ContrastView.h"
#include "Scripts/visual/CoverBackground.h"
#include "Scripts/visual/FlashLight.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Physics2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/ui/Canvas.h"
#include "engine/scene/ui/Image.h"
#include "engine/scene/ui/Text.h"

namespace {

// Where the board and the tray rest once the opening has slid them in (the controller moves them
// there); they start off screen.
constexpr float BOARD_REST_Y = 1.1f;
constexpr float BOARD_START_Y = 13.0f;
constexpr float TRAY_START_Y = -13.0f;
// The board's own centre, in world units, for an 8x8 or 10x10 grid (the cells' frame is the world).
constexpr float BOARD_CENTRE_Y = 0.79f;
constexpr float FRAME_SIZE = 7.14f;
constexpr float BAR_HEIGHT = 1.6f;  // visible part of each bar; the art is stretched past the screen edge
constexpr float BAR_WIDTH = 7.4f;
constexpr float SLOT_HEIGHT = 1.8f;
constexpr float TRAY_ZOOM_MAX = 1.3f;
// The bottom bar shows less of itself so the tray keeps its room on a 9:16 screen.
constexpr float BOTTOM_BAR_SHOWN = 1.15f;
// The top banner advertisement covers the top of the screen; the score row sits just under it.
constexpr float BANNER_ROOM = 0.9f;
constexpr float SCORE_ROW_PX = (BAR_HEIGHT * 0.5f + BANNER_ROOM) * 100.0f;
// The end caption pulses to twice its size (Manager::SetTxtEnd): at rest it is half the board's width,
// so the pulse stays inside the board.
constexpr float CAPTION_WIDTH = 3.5f;
constexpr float CAPTION_ASPECT = 140.0f / 520.0f;  // the caption art's height over its width
constexpr int UI_ORDER = 10;
constexpr int CURTAIN_ORDER = 90;

const tess::Color kBackground = tess::Color::FromBytes(24, 14, 48);

tess::SpriteRenderer& AddSprite(tess::Node& n, const char* sprite) {
    auto& r = n.AddComponent<tess::SpriteRenderer>();
    r.sprite = n.GetScene().GetEngine().sprites().Get(sprite);
    return r;
}

tess::Node& UINode(tess::Node& parent, const char* name, tess::Vec2 anchor, tess::Vec2 pos, tess::Vec2 size) {
    tess::Node& n = parent.CreateChild(name);
    n.rect.anchorMin = n.rect.anchorMax = anchor;
    n.rect.anchoredPosition = pos;
    n.rect.sizeDelta = size;
    return n;
}

tess::Text& AddText(tess::Node& n, float fontSize, tess::Color color, tess::TextFace face) {
    auto& t = n.AddComponent<tess::Text>();
    t.text = "0";
    t.fontSize = fontSize;
    t.color = color;
    t.face = face;
    t.raycastTarget = false;
    return t;
}

tess::SkeletonAnimation& AddBarSkeleton(tess::Node& bar, const char* name, const char* skeleton) {
    tess::Node& n = bar.CreateChild(name);
    n.localPosition = {0, 0, -0.5f};
    auto& s = n.AddComponent<tess::SkeletonAnimation>();
    s.skeletonName = skeleton;
    s.freeze = true;
    return s;
}

}  // namespace

float TrayZoom(int screenWidth, int screenHeight) {
    if (screenWidth <= 0 || screenHeight <= 0) return 1;
    const float widthOverColumn = static_cast<float>(screenWidth) * 16.0f / (static_cast<float>(screenHeight) * 9.0f);
    return std::clamp(widthOverColumn, 1.0f, TRAY_ZOOM_MAX);
}

namespace {
// The tray's resting scale follows the window (once a mode is set up): pieces resting in their slots
// take the new size and touch areas to match; a held piece goes home at the new size.
void FitTray(const tess::RenderBackend& screen, AppContext& app) {
    BoardLayout& layout = app.layout;
    if (layout.MATRIX_N <= 0) return;
    const float scale = BoardLayout::TrayScale(app.idTypeGame.value_or(model::Mode::Classic)) *
                        TrayZoom(screen.ScreenWidth(), screen.ScreenHeight());
    const float was = layout.SCALE_BOT;
    if (std::fabs(scale - was) < 1e-6f) return;
    layout.SCALE_BOT = scale;
    Manager* manager = app.game.get();
    if (!manager) return;
    for (const auto& ref : manager->blocks) {
        Block* b = ref.get();
        if (!b) continue;
        tess::Node& n = b->GetNode();
        if (std::fabs(n.localScale.x - was) < 1e-4f) n.SetLocalScale(scale);
        if (auto* box = n.GetComponent<tess::BoxCollider2D>())
            box->size = BlockTemplates::TouchArea(BlockTemplates::Shape(b->id), scale, layout.DISTANCE_BLOCK);
    }
}
}  // namespace

void BuildGamePlayScene(tess::Scene& scene, AppContext& app) {
    EnsurePersistentObjects(scene, app);
    GameParts parts;
    AddSceneCommons(scene, &parts);
    // Before the pieces are made: their touch areas are sized for the resting scale.
    FitTray(scene.GetEngine().render(), app);

    // Camera: the whole 7.2-unit width on every portrait shape, more height on taller screens.
    tess::Node& camNode = scene.CreateNode("Main Camera");
    camNode.tag = "MainCamera";
    camNode.localPosition = {0, 0, -10};
    auto& camera = camNode.AddComponent<tess::Camera>();
    camera.backgroundColor = kBackground;
    auto& fit = camNode.AddComponent<CCamera>(ScreenOrientation::Portrait, 720.0f, 1280.0f, 720.0f, 1560.0f);

    tess::Node& background = scene.CreateNode("Background");
    background.localPosition = {0, 0, 20};
    const tess::Vec2 backgroundSize = AddSprite(background, "background").sprite.WorldSize();

    // The board: frame and grid. The grid sits at the board root's -1.1, so at rest it is at the world
    // origin and cell positions are world positions; the bottom row ends near y -2.2.
    tess::Node& board = scene.CreateNode("Board");
    board.localPosition = {0, BOARD_START_Y, 0};
    tess::Node& frame = board.CreateChild("BoardFrame");
    frame.localPosition = {0, BOARD_CENTRE_Y - BOARD_REST_Y, 1};
    AddSprite(frame, "board_frame").size = {FRAME_SIZE, FRAME_SIZE};
    tess::Node& grid = board.CreateChild("Cells");
    grid.localPosition = {0, -BOARD_REST_Y, 0};
    parts.cells = &grid.AddComponent<Cells>(app);

    // The tray: three slot backdrops at the slot x; dealt pieces become children of this node.
    tess::Node& bot = scene.CreateNode("Bot");
    bot.localPosition = {0, TRAY_START_Y, 0};
    for (int k = 0; k < 3; ++k) {
        tess::Node& slot = bot.CreateChild("Slot" + std::to_string(k));
        slot.localPosition = {app.layout.POS_BLOCK_BOT[static_cast<size_t>(k)], 0, 1};
        auto& back = AddSprite(slot, "row");
        back.size = {BlockTemplates::SLOT_WIDTH - 0.2f, SLOT_HEIGHT};
        back.color = tess::Color(1, 1, 1, 0.28f);
    }

    // Bars at the top and the bottom edge of the screen, with their sparkle animations. Past the outer
    // edge of the art a strip of its edge colour covers whatever a taller screen shows.
    tess::Node& topBar = scene.CreateNode("TopBar");
    tess::Node& bottomBar = scene.CreateNode("BottomBar");
    for (tess::Node* bar : {&topBar, &bottomBar}) {
        const bool top = bar == &topBar;
        bar->localPosition = {0, top ? 5.6f : -5.6f, 2};
        tess::Node& art = bar->CreateChild("Art");
        AddSprite(art, top ? "top_bar" : "bottom_bar");
        tess::Node& fill = bar->CreateChild("Fill");
        fill.localPosition = {0, (top ? 1 : -1) * (BAR_HEIGHT * 0.5f + 1.5f - 0.02f), 0};
        auto& strip = AddSprite(fill, "white");
        strip.size = {BAR_WIDTH, 3.0f};
        strip.color = tess::Color::FromBytes(18, 6, 44, 235);
    }
    tess::SkeletonAnimation& topSkeleton = AddBarSkeleton(topBar, "TopAnimation", "top_bar");
    tess::SkeletonAnimation& bottomSkeleton = AddBarSkeleton(bottomBar, "BottomAnimation", "bottom_bar");

    // The settings button lives in the top bar; the touch loop finds it by tag on the input layer and
    // only reacts while its scale is exactly 1.
    tess::Node& setting = topBar.CreateChild("ButtonSetting");
    setting.tag = "ButtonSetting";
    setting.layer = BlockTemplates::INPUT_LAYER;
    setting.localPosition = {2.9f, -BANNER_ROOM, -1};
    AddSprite(setting, "btn_settings").size = {0.74f, 0.74f};
    setting.AddComponent<tess::BoxCollider2D>().size = {1.0f, 1.0f};

    tess::Node& boomLayer = topBar.CreateChild("BoomLayer");
    boomLayer.localPosition = {-1.5f, -BANNER_ROOM, -1};
    AddSprite(boomLayer, "bomb").size = {0.6f, 0.6f};
    boomLayer.SetActive(false);

    // Bars hug the screen edges; the background covers the whole window.
    tess::Ref<tess::Node> topRef(&topBar), bottomRef(&bottomBar), bgRef(&background);
    tess::Ref<tess::Camera> camRef(&camera);
    fit.onScreenSizeChanged = [topRef, bottomRef, bgRef, camRef, backgroundSize, &app] {
        const tess::Camera* cam = camRef.get();
        if (!cam) return;
        FitTray(cam->GetEngine().render(), app);
        const float half = cam->orthographicSize;
        if (tess::Node* t = topRef.get()) t->localPosition.y = half - BAR_HEIGHT * 0.5f;
        if (tess::Node* b = bottomRef.get()) b->localPosition.y = -half + BOTTOM_BAR_SHOWN - BAR_HEIGHT * 0.5f;
        if (tess::Node* bg = bgRef.get()) CoverView(*bg, *cam, backgroundSize);
    };

    tess::Node& spriteEnd = scene.CreateNode("SpriteEnd");
    spriteEnd.localPosition = {0, BOARD_CENTRE_Y, -5};
    AddSprite(spriteEnd, "caption_nomove").size = {CAPTION_WIDTH, CAPTION_WIDTH * CAPTION_ASPECT};
    spriteEnd.SetActive(false);

    tess::Node& hand = scene.CreateNode("GuideHand");
    hand.localPosition = {0, -4.49f, -3.3f};
    AddSprite(hand, "hand");
    hand.SetActive(false);

    // Now and then a shine sweeps over the board; the cells' masks let it show on the jewels only.
    tess::Node& light = scene.CreateNode("FlashLight");
    light.localPosition = FlashLight::SWEEP_START;
    AddSprite(light, "light").maskInteraction = tess::MaskInteraction::VisibleInsideMask;
    FlashLight& flash = light.AddComponent<FlashLight>();
    flash.mTransform = &light;
    parts.light = &flash;

    parts.shadows = &scene.CreateNode("PoolsCellShadow").AddComponent<PoolsCellShadow>(app);
    parts.cracks = &scene.CreateNode("PoolCrack").AddComponent<PoolCrack>(app);
    ScoreAndEffect& scoreAndEffect = scene.CreateNode("ScoreAndEffect").AddComponent<ScoreAndEffect>();
    scoreAndEffect.BuildDefault();
    parts.scoreAndEffect = &scoreAndEffect;

    // Score and best over the top bar.
    tess::Node& canvas = scene.CreateNode("GameCanvas");
    canvas.AddComponent<tess::Canvas>().sortingOrder = UI_ORDER;
    auto& ui = canvas.AddComponent<GamePlayUI>(app);
    parts.ui = &ui;
    tess::Node& score = UINode(canvas, "TxtScore", {0.5f, 1}, {0, -SCORE_ROW_PX}, {300, 76});
    ui.txtScore = &AddText(score, 56, tess::Color::White(), tess::TextFace::Display);
    tess::Node& bestIcon = UINode(canvas, "BestIcon", {0, 1}, {44, -SCORE_ROW_PX}, {44, 44});
    auto& star = bestIcon.AddComponent<tess::Image>();
    star.sprite = scene.GetEngine().sprites().Get("star");
    star.raycastTarget = false;
    tess::Node& best = UINode(canvas, "TxtBest", {0, 1}, {146, -SCORE_ROW_PX}, {150, 50});
    ui.txtBest = &AddText(best, 32, tess::Color::FromBytes(255, 214, 102), tess::TextFace::Display);
    ui.txtBest->alignment = tess::TextAnchor::MiddleLeft;
    // The daily challenge says so, with its day, in the free strip under the tray.
    if (app.IsDaily()) {
        tess::Node& day = UINode(canvas, "TxtDaily", {0.5f, 0}, {0, 60}, {520, 44});
        AddText(day, 28, tess::Color::FromBytes(255, 170, 214), tess::TextFace::Display).text =
            "Daily challenge " + app.dailyDate;
    }
    AddItemObjects(scene, board, canvas, app, parts);
    HintButton& hintButton = AddHintButton(canvas, app, SCORE_ROW_PX);

    AddGameDialogs(scene, canvas, app, parts);

    // The black curtain the opening fades out (and dialogs fade in when leaving).
    tess::Node& curtainCanvas = scene.CreateNode("CurtainCanvas");
    curtainCanvas.AddComponent<tess::Canvas>().sortingOrder = CURTAIN_ORDER;
    tess::Node& blackOut = curtainCanvas.CreateChild("BlackOut");
    blackOut.rect.frame = tess::RectFrame::Screen;
    blackOut.rect.anchorMin = {0, 0};
    blackOut.rect.anchorMax = {1, 1};
    blackOut.rect.sizeDelta = {0, 0};
    blackOut.AddComponent<tess::Image>().color = tess::Color(0, 0, 0, 1);

    FocusPause& focusPause = scene.CreateNode("FocusPause").AddComponent<FocusPause>(app);

    tess::Node& managerNode = scene.CreateNode("Manager");
    auto& manager = managerNode.AddComponent<Manager>(app);
    app.game = &manager;
    parts.manager = &manager;
    managerNode.AddComponent<KeyPlay>(app);
    // After the controller, so what its input changed this frame is drawn in the right art.
    ContrastView& contrastView = scene.CreateNode("ContrastView").AddComponent<ContrastView>();
    manager.cameraMain = &camera;
    manager.blackOut = &blackOut;
    manager.objectPrefabs = BlockTemplates::All(app);
    manager.layerMask = BlockTemplates::INPUT_LAYER_MASK;
    manager.board = &board;
    manager.bot = &bot;
    manager.boomLayer = &boomLayer;
    manager.guid_hand = &hand;
    manager.topAnimation = &topSkeleton.GetNode();
    manager.bottomAnimation = &bottomSkeleton.GetNode();
    manager.spriteEnd = &spriteEnd;
    ConnectHint(hintButton, grid, bot, manager, parts);

    parts.HandOut();
    focusPause.parts = parts;
    contrastView.parts = parts;
}

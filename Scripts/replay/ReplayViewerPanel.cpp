/*
 * Creates the replay viewer's node tree once and stores the widgets in the fields of the
 * component, which later only updates them. BuildReplayViewer makes the root, the panel, the texts
 * and the refusal message, and calls BuildBoard, BuildTray and BuildControls to fill the play
 * area. Cells and tray tiles are made for the largest case and placed or hidden later by the
 * viewer. Button actions hold a tess::Ref to the viewer and test it before each call, so they do
 * nothing once it is gone. The frame stays inactive until the viewer's Open turns it on.
 */
#include "Scripts/replay/ReplayViewerPanel.h"

#include <functional>
#include <string>

#include "Scripts/replay/ReplayViewer.h"
#include "Scripts/screens/ScreenUI.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"
#include "engine/scene/ui/Button.h"
#include "engine/scene/ui/Image.h"
#include "engine/scene/ui/Text.h"

namespace {

using screens::AddImage;
using screens::AddText;
using screens::Place;

// The statistics panel's size, centred in the room below the banner.
constexpr tess::Vec2 kPanel{660, 1100};
constexpr float kScoreY = 420;
constexpr float kMoveY = 368;
// The board: the game's frame around a square of cells.
constexpr float kBoardY = 60;
// The frame is 60 wider than the square of cells, which leaves a border of 30 on each side.
constexpr float kFrame = 580;
constexpr float kCells = 520;
constexpr float kTrayY = -320;
constexpr tess::Vec2 kSlot{190, 120};
// Slots 190 wide at a step of 205 leave gaps of 15. Three of them span 2 * 205 + 190 = 600, within
// the panel's 660.
constexpr float kSlotStep = 205;
constexpr float kTrayTile = 28;
constexpr float kControlsY = -458;

const tess::Color kLabel = tess::Color::FromBytes(214, 200, 255);
const tess::Color kScore = tess::Color::FromBytes(255, 222, 89);
const tess::Color kCountInk = tess::Color::FromBytes(34, 16, 52);

// A small button on the tab plate, its caption in the display face.
tess::Button& TabButton(AppContext& app, tess::Node& parent, const std::string& name, tess::Vec2 pos, tess::Vec2 size,
                        const std::string& caption, float fontSize, std::function<void()> action) {
    tess::Button& b = screens::AddButton(app, parent, name, pos, size, "tab", "", std::move(action));
    tess::Image* plate = b.GetNode().GetComponent<tess::Image>();
    // Sliced and free of the sprite's proportions, so one plate serves buttons of different
    // shapes, such as 108 by 76 and 120 by 52.
    plate->type = tess::Image::Sliced;
    plate->preserveAspect = false;
    // The label is added here, with an empty caption passed to AddButton, so that each caller can
    // choose the font size.
    AddText(b.GetNode(), "Label", {0, 2}, {size.x - 16, size.y - 16}, caption, fontSize);
    return b;
}

// Builds the full MAX_SIDE square of cells whatever board will be played, and loads the sprites
// that ShowCell swaps in.
void BuildBoard(tess::Node& area, ReplayViewer& viewer) {
    tess::Engine& engine = area.GetScene().GetEngine();
    tess::Node& frame = Place(area, "ReplayBoard", {0, kBoardY}, {kFrame, kFrame});
    AddImage(frame, "board_frame", true).raycastTarget = false;
    viewer.boardFrame = &frame;
    tess::Node& grid = Place(frame, "Cells", {0, 0}, {kCells, kCells});
    viewer.board = &grid;
    // LayOutBoard divides this by the side to get the cell step, so it has to match the size of
    // the grid node made above.
    viewer.boardRoom = kCells;
    for (int r = 0; r < ReplayViewer::MAX_SIDE; ++r)
        for (int c = 0; c < ReplayViewer::MAX_SIDE; ++c) {
            // The same row stride of MAX_SIDE is used by the viewer when it draws; the two have to
            // change together.
            ReplayViewer::CellView& view = viewer.cells[static_cast<size_t>(r * ReplayViewer::MAX_SIDE + c)];
            // Position and size are only placeholders, since LayOutBoard sets both for each cell
            // in use when a game opens.
            tess::Node& cell = Place(grid, "Cell" + std::to_string(r) + "_" + std::to_string(c), {0, 0}, {10, 10});
            view.well = &AddImage(cell, "cell_empty");
            view.well->raycastTarget = false;
            // Each layer is stretched over the cell, so it follows when LayOutBoard resizes the
            // cell. It starts disabled, and ShowCell turns it on when needed.
            const auto layer = [&cell](const std::string& name, const std::string& sprite) {
                tess::Node& n = cell.CreateChild(name);
                screens::Stretch(n);
                tess::Image& image = AddImage(n, sprite);
                image.raycastTarget = false;
                image.enabled = false;
                return &image;
            };
            view.jewel = layer("Jewel", "jewel_0");
            view.item = layer("Item", "bomb");
            view.item->preserveAspect = true;
            view.lit = layer("Lit", "");
            // White and fully clear at first. ShowCell writes only the alpha, so the tint set here
            // is the one that stays.
            view.lit->color = tess::Color(1, 1, 1, 0);
            tess::Node& count = cell.CreateChild("Count");
            screens::Stretch(count);
            view.count = &AddText(count, "Text", {0, -2}, {40, 30}, "", 22);
            // Stretching replaces the fixed size given above, so the number's box follows the size
            // of the cell.
            screens::Stretch(view.count->GetNode());
            view.count->color = kCountInk;
            view.count->GetNode().SetActive(false);
        }
    // The index is the jewel's colour, so sprite jewel_3 has to land in element 3.
    for (size_t k = 0; k < viewer.jewelSprites.size(); ++k)
        viewer.jewelSprites[k] = engine.sprites().Get("jewel_" + std::to_string(k));
    viewer.bombSprite = engine.sprites().Get("bomb");
    viewer.rocketSprite = engine.sprites().Get("rocket");
    viewer.timeSprite = engine.sprites().Get("time_bonus");
    viewer.starSprite = engine.sprites().Get("star");
}

// Gives every slot room for the largest shape, MAX_TILES images, so showing a piece never creates
// nodes.
void BuildTray(tess::Node& area, ReplayViewer& viewer) {
    viewer.slotStep = kSlotStep;
    // ShowTray spaces and sizes the tiles by this value.
    viewer.trayTile = kTrayTile;
    for (size_t s = 0; s < viewer.slots.size(); ++s) {
        // Slot 1 is in the middle: the three land at -205, 0 and 205.
        const float x = (static_cast<float>(s) - 1) * kSlotStep;
        tess::Node& slot = Place(area, "ReplaySlot" + std::to_string(s), {x, kTrayY}, kSlot);
        AddImage(slot, "row", true).raycastTarget = false;
        viewer.slots[s].root = &slot;
        for (size_t k = 0; k < viewer.slots[s].tiles.size(); ++k) {
            tess::Node& tile = Place(slot, "Tile" + std::to_string(k), {0, 0}, {kTrayTile, kTrayTile});
            tess::Image& image = AddImage(tile, "jewel_0");
            image.raycastTarget = false;
            // Hidden until ShowTray finds a piece for the slot; it also sets the position, size
            // and sprite.
            tile.SetActive(false);
            viewer.slots[s].tiles[k] = &image;
        }
    }
}

void BuildControls(tess::Node& area, AppContext& app, ReplayViewer& viewer) {
    tess::Engine& engine = area.GetScene().GetEngine();
    // Captured by value in the actions below, in place of the plain reference, so that each can
    // test whether the viewer still exists.
    tess::Ref<ReplayViewer> self(&viewer);
    tess::Button& pause =
        screens::AddButton(app, area, "ReplayPause", {-190, kControlsY}, {240, 96}, "button_blue", "Pause", [self] {
            if (self) self->TogglePause();
        });
    pause.focusRole = tess::FocusRole::First;
    // The viewer rewrites this label as the state changes. If the button has no "Label" child the
    // field stays null and the viewer skips it.
    viewer.txtPause =
        pause.GetNode().Find("Label") ? pause.GetNode().Find("Label")->GetComponent<tess::Text>() : nullptr;
    viewer.speedSprite = engine.sprites().Get("tab");
    viewer.speedOnSprite = engine.sprites().Get("tab_on");
    const replayview::Speed speeds[] = {replayview::Speed::X1, replayview::Speed::X2, replayview::Speed::X4};
    // Captions and node names come from the enum's values, so X4 gives "4x" and ReplaySpeed4. The
    // buttons sit at 30, 148 and 266; at 108 wide they leave gaps of 10, and the last ends at 320,
    // inside the half panel of 330.
    for (size_t k = 0; k < 3; ++k) {
        const replayview::Speed speed = speeds[k];
        const std::string caption = std::to_string(static_cast<int>(speed)) + "x";
        tess::Button& b =
            TabButton(app, area, "ReplaySpeed" + std::to_string(static_cast<int>(speed)),
                      {30 + static_cast<float>(k) * 118, kControlsY}, {108, 76}, caption, 32, [self, speed] {
                          if (self) self->SetSpeed(speed);
                      });
        // The plate is kept with its speed so that Refresh can mark the one in use.
        viewer.speeds.push_back({speed, b.GetNode().GetComponent<tess::Image>()});
    }
}

}  // namespace

ReplayViewer& BuildReplayViewer(tess::Node& canvas, AppContext& app) {
    // ReplayViewer::In looks the viewer up by this name.
    tess::Node& root = canvas.CreateChild("ReplayViewer");
    screens::Stretch(root);
    ReplayViewer& viewer = root.AddComponent<ReplayViewer>(app);
    tess::Ref<ReplayViewer> self(&viewer);
    viewer.shadow = &screens::AddBackdrop(root, "ReplayShadow", 0.8f);

    tess::Node& frame = *screens::AddTitledPanel(app, root, "ReplayFrame", kPanel, "Replay", "ReplayClose", [self] {
                             if (self) self->Close();
                         }).frame;
    viewer.frame = &frame;

    // As large as the panel and centred in it, so positions in the play area and in the frame use
    // the same coordinates.
    tess::Node& area = Place(frame, "PlayArea", {0, 0}, kPanel);
    viewer.playArea = &area;
    viewer.txtMode = &AddText(area, "Mode", {-230, kScoreY}, {140, 50}, "", 32);
    viewer.txtMode->color = kLabel;
    viewer.txtScore = &AddText(area, "Score", {0, kScoreY}, {300, 70}, "0", 60);
    viewer.txtScore->color = kScore;
    viewer.txtMove = &AddText(area, "Move", {0, kMoveY}, {400, 36}, "", 26, tess::TextFace::Body);
    viewer.txtMove->color = kLabel;
    // Through the last games, when the viewer was opened on several.
    viewer.olderButton = &TabButton(app, frame, "ReplayOlder", {-235, kMoveY}, {120, 52}, "Older", 24, [self] {
                              if (self) self->ShowOlder();
                          }).GetNode();
    viewer.newerButton = &TabButton(app, frame, "ReplayNewer", {235, kMoveY}, {120, 52}, "Newer", 24, [self] {
                              if (self) self->ShowNewer();
                          }).GetNode();
    // Open shows each one only when there is a game in its direction.
    viewer.olderButton->SetActive(false);
    viewer.newerButton->SetActive(false);
    BuildBoard(area, viewer);
    BuildTray(area, viewer);
    BuildControls(area, app, viewer);

    tess::Node& message = Place(frame, "ReplayMessage", {0, 60}, {600, 400});
    AddText(message, "Title", {0, 70}, {560, 60}, "Can't play this replay", 40);
    viewer.txtMessage = &AddText(message, "Text", {0, -10}, {560, 90}, "", 28, tess::TextFace::Body);
    viewer.txtMessage->color = kLabel;
    // This button and the pause button both take the First focus role. They do not compete,
    // because Open shows either the message or the play area.
    screens::AddButton(app, message, "ReplayBack", {0, -130}, {240, 96}, "button_green", "Back", [self] {
        if (self) self->Close();
    }).focusRole = tess::FocusRole::First;
    message.SetActive(false);
    viewer.message = &message;

    // Everything below the frame is hidden with it, whatever its own active flag says.
    frame.SetActive(false);
    return viewer;
}

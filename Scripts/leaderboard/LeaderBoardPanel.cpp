/*
 * Builds the leaderboard's node tree and gives the LeaderBoard component handles to the parts it
 * later shows, hides and fills. Frame, loading indicator and notice are separate children of the
 * root, because each can be on screen without the others. All of them, and the backdrop, start
 * hidden, so nothing is seen until the component's Show runs. Taps and edits return to the
 * component through listeners that hold a handle to it and test it first.
 */
#include "Scripts/leaderboard/LeaderBoardPanel.h"

#include <string>

#include "Scripts/context/AppContext.h"
#include "Scripts/leaderboard/HiScore.h"
#include "Scripts/leaderboard/LeaderBoard.h"
#include "Scripts/leaderboard/PlayerName.h"
#include "Scripts/model/Mode.h"
#include "Scripts/screens/ScreenUI.h"
#include "Scripts/visual/ModeTitle.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Tweens.h"
#include "engine/scene/ui/Button.h"
#include "engine/scene/ui/Image.h"
#include "engine/scene/ui/InputField.h"
#include "engine/scene/ui/Text.h"

namespace {

constexpr int kListRows = 9;
// Rows are 68 high, so a step of 76 leaves a gap of 8. The first row is at 380 and the ninth at
// 380 - 8 * 76 = -228.
constexpr float kRowTop = 380;
constexpr float kRowStep = 76;
const char* const kNotiText = "Connection failed. Please check your network and try again.";

using screens::AddImage;
using screens::Place;
using screens::Stretch;

tess::Text& AddText(tess::Node& parent, const std::string& name, tess::Vec2 pos, tess::Vec2 size,
                    const std::string& value, float fontSize, tess::TextAnchor align) {
    tess::Text& t = Place(parent, name, pos, size).AddComponent<tess::Text>();
    t.text = value;
    t.fontSize = fontSize;
    t.alignment = align;
    // Text takes no taps, so a label does not block the button it lies on.
    t.raycastTarget = false;
    return t;
}

tess::Button& AddButton(tess::Node& parent, const std::string& name, tess::Vec2 pos, tess::Vec2 size,
                        const std::string& sprite, const std::string& label) {
    tess::Node& n = Place(parent, name, pos, size);
    AddImage(n, sprite, true);
    tess::Button& b = n.AddComponent<tess::Button>();
    // The close buttons pass an empty label and stay picture only. Other labels are inset by 10 at
    // each side and 5 above and below.
    if (!label.empty())
        AddText(n, "Label", {0, 0}, {size.x - 20, size.y - 10}, label, 34, tess::TextAnchor::MiddleCenter).face =
            tess::TextFace::Display;
    return b;
}

// The rank label decides the kind of row: a list row carries its fixed number, while an empty
// label makes the player's row, whose position comes with the reply.
HiScore& AddRow(tess::Node& frame, const std::string& name, const std::string& sprite, float y, float width,
                const std::string& rankLabel) {
    tess::Node& row = Place(frame, name, {0, y}, {width, 68});
    AddImage(row, sprite, true).raycastTarget = false;
    HiScore& h = row.AddComponent<HiScore>();
    // Rank and score follow the row's edges: at width 580 they are centred at -235 and 190, at the
    // player's 610 at -250 and 205.
    tess::Text& rank =
        AddText(row, "Rank", {-width / 2 + 55, 0}, {80, 50}, rankLabel, 30, tess::TextAnchor::MiddleCenter);
    rank.face = tess::TextFace::Display;
    // Only the player's row gets txtStt; on a list row setStt finds no text and the fixed number
    // stays.
    if (rankLabel.empty()) h.txtStt = &rank;
    h.txtName = &AddText(row, "Name", {-40, 0}, {300, 50}, "", 30, tess::TextAnchor::MiddleLeft);
    h.txtScore = &AddText(row, "Score", {width / 2 - 100, 0}, {160, 50}, "", 30, tess::TextAnchor::MiddleRight);
    h.txtScore->face = tess::TextFace::Display;
    // Hidden until SetData has values for the row and activates it.
    row.SetActive(false);
    return h;
}

}  // namespace

tess::Node& BuildLeaderBoardPanel(tess::Node& canvas, AppContext& app) {
    tess::Node& root = canvas.CreateChild("LeaderBoard");
    Stretch(root);
    LeaderBoard& board = root.AddComponent<LeaderBoard>(app);
    app.leaderBoard = &board;
    // The listeners below copy this handle, so one that fires after the component is destroyed
    // does nothing.
    tess::Ref<LeaderBoard> self(&board);

    tess::Node& shadow = root.CreateChild("Shadow");
    screens::CoverScreen(shadow);
    tess::Image& shade = shadow.AddComponent<tess::Image>();
    shade.color = {0, 0, 0, 0.7f};
    // The backdrop is switched by the image's enabled flag, not by its node. LeaderBoard toggles
    // that same flag, so the node itself must stay active.
    shade.enabled = false;
    board.imageShadow = &shade;

    // The tallest panel: centred in the room below the banner so its close button stays clear of it.
    tess::Node& frame = Place(root, "Frame", {0, -screens::kBannerRoom / 2}, {660, 1100});
    AddImage(frame, "panel", true);
    board.Frame = &frame;

    tess::Node& title = Place(frame, "Title", {0, 470}, {420, 110});
    tess::Image& titleImage = title.AddComponent<tess::Image>();
    titleImage.raycastTarget = false;
    // A first title only; SetData replaces it with the current mode's when a reply is shown.
    ShowModeTitle(titleImage, model::Mode::Classic);
    board.title = &titleImage;

    tess::Button& close = AddButton(frame, "Close", {285, 505}, {90, 90}, "btn_close", "");
    close.onClick.AddListener([self] {
        if (self) self->Hide();
    });
    close.focusRole = tess::FocusRole::First;

    // The list rows must go in first and in order: SetData puts entry i into row i, and row i is
    // labelled i + 1.
    for (int i = 0; i < kListRows; ++i)
        board.hiScores.emplace_back(
            &AddRow(frame, "Row" + std::to_string(i), "row", kRowTop - kRowStep * i, 580, std::to_string(i + 1)));
    // Must be added last, as SetData takes hiScores.back() for the player. It sits at 380 - 9 * 76
    // - 14 = -318; the extra 14 sets it apart from the list.
    board.hiScores.emplace_back(&AddRow(frame, "RowMe", "row_me", kRowTop - kRowStep * kListRows - 14, 610, ""));

    tess::Button& rename = AddButton(frame, "RenameButton", {0, -455}, {280, 86}, "button_blue", "Rename");
    rename.onClick.AddListener([self] {
        if (self) self->SetActiveRename(true);
    });
    board.renameButton = &rename.GetNode();

    // Field and OK take the Rename button's place at height -455: the field spans -290 to 100 and
    // OK 125 to 295. SetActiveRename shows either the pair or the button.
    tess::Node& inputNode = Place(frame, "InputField", {-95, -455}, {390, 86});
    AddImage(inputNode, "input_box", true);
    tess::InputField& input = inputNode.AddComponent<tess::InputField>();
    // The same maximum that IsConfirmable tests, so the field's limit and the check on OK stay in
    // step.
    input.characterLimit = static_cast<int>(PlayerName::MAX_CHARACTERS);
    // Dark ink on the light box.
    tess::Text& typed = AddText(inputNode, "Text", {0, 0}, {350, 60}, "", 32, tess::TextAnchor::MiddleLeft);
    typed.color = tess::Color::FromBytes(42, 22, 80);
    input.textComponent = &typed;
    tess::Text& placeholder =
        AddText(inputNode, "Placeholder", {0, 0}, {350, 60}, "Your name", 32, tess::TextAnchor::MiddleLeft);
    placeholder.color = tess::Color::FromBytes(42, 22, 80, 130);
    input.placeholder = &placeholder;
    input.onValueChanged.AddListener([self](const std::string&) {
        if (self) self->ChangeValueInput();
    });
    // Return in the field confirms the name, as OK does; renaming starts in the field.
    input.onEndEdit.AddListener([self](const std::string&) {
        // A name that is not confirmable makes OKRename return at once, so the rename controls
        // stay open.
        if (self) self->OKRename();
    });
    input.focusRole = tess::FocusRole::First;
    inputNode.SetActive(false);
    board.inputField = &input;

    tess::Button& ok = AddButton(frame, "OkRename", {210, -455}, {170, 86}, "button_green", "OK");
    // The screen tints the picture itself by the name's validity.
    ok.disabledColor = tess::Color::White();
    ok.onClick.AddListener([self] {
        if (self) self->OKRename();
    });
    ok.GetNode().SetActive(false);
    board.okRename = &ok;
    // The picture AddButton put on the same node; ChangeValueInput colours it white or grey.
    board.imgOkRename = ok.GetNode().GetComponent<tess::Image>();
    // Hides everything built into the frame so far. The children keep their own state, so the
    // board first appears with the Rename button and without the field and OK.
    frame.SetActive(false);

    // A child of the root, not of the frame, since it has to show while the frame is still hidden.
    tess::Node& loading = Place(root, "Loading", {0, 0}, {130, 130});
    AddImage(loading, "loading", false).raycastTarget = false;
    // One full turn every 1.2 s without end. Linear easing keeps the speed even where one turn
    // meets the next.
    tess::tw::LocalRotate(loading, -360, 1.2).SetEase(tess::Ease::Linear).SetLoops(-1);
    loading.SetActive(false);
    board.loadingObject = &loading;

    // Also outside the frame, because a request can fail before the board has ever been shown.
    tess::Node& noti = Place(root, "Noti", {0, 0}, {620, 300});
    AddImage(noti, "toast", true);
    tess::Button& toast = noti.AddComponent<tess::Button>();
    toast.onClick.AddListener([self] {
        if (self) self->SetActiveNoti(false);
    });
    // The whole notice closes on a tap; the keys go to its close button.
    toast.focusRole = tess::FocusRole::Skip;
    AddText(noti, "Message", {0, 10}, {540, 200}, kNotiText, 30, tess::TextAnchor::MiddleCenter);
    tess::Button& notiClose = AddButton(noti, "Close", {270, 110}, {80, 80}, "btn_close", "");
    notiClose.onClick.AddListener([self] {
        if (self) self->SetActiveNoti(false);
    });
    notiClose.focusRole = tess::FocusRole::First;
    noti.SetActive(false);
    board.noti = &noti;
    return root;
}

/*
 * Builds the game-over dialog's node tree once and wires it to a GameOver component on the root.
 * Each part the component changes later is stored in one of its handles as it is made, and the
 * buttons call back into it. The frame is left inactive at the end, so building the panel does not
 * open it.
 */
#include "Scripts/context/AppContext.h"
#include "Scripts/model/Mode.h"
#include "Scripts/screens/GameOver.h"
#include "Scripts/screens/Panels.h"
#include "Scripts/screens/ScreenUI.h"
#include "Scripts/visual/ModeTitle.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"
#include "engine/scene/ui/Button.h"
#include "engine/scene/ui/Image.h"
#include "engine/scene/ui/Text.h"

using screens::AddButton;
using screens::Place;

tess::Node& BuildGameOverPanel(tess::Node& canvas, AppContext& app) {
    tess::Node& root = canvas.CreateChild("GameOverPanel");
    screens::Stretch(root);
    GameOver& dialog = root.AddComponent<GameOver>(app);
    // The button callbacks copy this handle instead of a reference to the component and test it on
    // each press.
    tess::Ref<GameOver> self(&dialog);
    dialog.shade = &screens::AddBackdrop(root, "GameOverShadow", 0.6f);

    tess::Node& frame = Place(root, "GameOver", {0, 0}, screens::kEndPanelSize);
    screens::AddImage(frame, "panel", true);
    dialog.frame = &frame;

    tess::Node& title = Place(frame, "Title", {0, 348}, {360, 90});
    tess::Image& titleImage = screens::AddImage(title, "");
    titleImage.raycastTarget = false;
    // ShowModeTitle swaps the sprite and calls SetNativeSize, so the 360 by 90 given above is only
    // a starting size.
    ShowModeTitle(titleImage, model::Mode::Classic);
    dialog.title = &titleImage;

    // Why the game ended, in one line under the title (with the piece that found no room, drawn small).
    tess::Text& reason = screens::AddText(frame, "Reason", {0, 282}, {400, 44}, "", 30, tess::TextFace::BodyBold);
    reason.color = tess::Color::FromBytes(255, 214, 226);
    dialog.txtReason = &reason;
    // Shares the reason line's centre and has no size of its own; it stays inactive until there is
    // a piece to show.
    tess::Node& piece = Place(frame, "ReasonPiece", {0, 282}, {0, 0});
    piece.SetActive(false);
    dialog.reasonPiece = &piece;

    screens::AddText(frame, "ScoreCaption", {0, 222}, {400, 50}, "Score", 36);
    tess::Text& score = screens::AddText(frame, "ScoreValue", {0, 150}, {520, 110}, "0", 96);
    score.color = tess::Color::FromBytes(255, 222, 89);
    dialog.txtScore = &score;
    screens::AddText(frame, "BestCaption", {0, 64}, {400, 46}, "Best", 32);
    dialog.txtHighScore = &screens::AddText(frame, "BestValue", {0, 16}, {480, 64}, "0", 52);

    // Turns a GameOver method into a click callback, so each button below names only its method;
    // an empty handle makes the press do nothing.
    auto on = [self](void (GameOver::*method)()) {
        return [self, method] {
            if (self) (self.get()->*method)();
        };
    };
    const float iconY = -100;
    AddButton(app, frame, "GameOverRank", {-150, iconY}, {110, 110}, "btn_leaderboard", "", on(&GameOver::RankButton));
    AddButton(app, frame, "GameOverShare", {0, iconY}, {110, 110}, "btn_share", "", on(&GameOver::ShareButton));
    AddButton(app, frame, "GameOverRate", {150, iconY}, {110, 110}, "btn_rate", "", on(&GameOver::RateButton));
    // Replay spans x -255 to 45 and Home 75 to 255, which leaves a gap of 30 and keeps the pair
    // centred.
    AddButton(app, frame, "GameOverReplay", {-105, -260}, {300, 110}, "button_green", "Replay", on(&GameOver::ReSetButton))
        .focusRole = tess::FocusRole::First;
    AddButton(app, frame, "GameOverHome", {165, -260}, {180, 110}, "button_blue", "Home", on(&GameOver::HomeButton));
    frame.SetActive(false);
    return root;
}

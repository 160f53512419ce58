/*
 * Builds the new-best dialog's node tree and hands its parts to a HighScore component on the root.
 * The caption, score, share and close buttons start at scale zero and the frame starts inactive,
 * which is the state HighScore expects before it opens and restores when it clears.
 */
#include "Scripts/context/AppContext.h"
#include "Scripts/screens/HighScore.h"
#include "Scripts/screens/Panels.h"
#include "Scripts/screens/ScreenUI.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/scene/Node.h"
#include "engine/scene/ui/Button.h"
#include "engine/scene/ui/Image.h"
#include "engine/scene/ui/Text.h"

using screens::AddButton;
using screens::Place;

tess::Node& BuildHighScorePanel(tess::Node& canvas, AppContext& app) {
    tess::Node& root = canvas.CreateChild("HighScorePanel");
    screens::Stretch(root);
    HighScore& dialog = root.AddComponent<HighScore>(app);
    // Captured by both button callbacks, which test it before calling the component.
    tess::Ref<HighScore> self(&dialog);
    dialog.blackImage = &screens::AddBackdrop(root, "HighScoreShadow", 0.75f);

    // The game-over panel's own size: laid over it, no edge of the panel behind shows around it.
    tess::Node& frame = Place(root, "HighScore", {0, 0}, screens::kEndPanelSize);
    screens::AddImage(frame, "panel", true);
    dialog.frame = &frame;

    // The celebration plays behind the caption and the score.
    tess::Node& celebration = Place(frame, "Celebration", {0, 100}, {600, 600});
    tess::SkeletonGraphic& skeleton = celebration.AddComponent<tess::SkeletonGraphic>();
    skeleton.skeletonName = "celebration";
    dialog.celebrationAnimation = &skeleton;

    tess::Node& caption = Place(frame, "Caption", {0, 232}, {480, 140});
    screens::AddImage(caption, "new_best").raycastTarget = false;
    // Opening only tweens towards 1, so a part left at full scale here would show no growth the
    // first time.
    caption.SetLocalScale(0);
    dialog.txt = &caption;

    tess::Text& score = screens::AddText(frame, "BestValue", {0, 40}, {540, 130}, "0", 110);
    score.color = tess::Color::FromBytes(255, 222, 89);
    score.GetNode().SetLocalScale(0);
    // Reads 0 until HighScore::SetBestValue writes the real score on opening.
    dialog.txtScore = &score;

    tess::Button& share =
        AddButton(app, frame, "HighScoreShare", {0, -215}, {340, 110}, "button_green", "Share", [self] {
            if (self) self->ShareButton();
        });
    share.GetNode().SetLocalScale(0);
    // The node is stored, not the button, because HighScore only scales it.
    dialog.buttonShare = &share.GetNode();
    tess::Button& close = AddButton(app, frame, "HighScoreClose", {255, 355}, {90, 90}, "btn_close", "", [self] {
        if (self) self->CloseButton();
    });
    close.GetNode().SetLocalScale(0);
    close.focusRole = tess::FocusRole::First;
    dialog.buttonClose = &close.GetNode();
    // Only the frame is switched off; the root carrying the component stays as it is, and
    // SetActive turns the frame on.
    frame.SetActive(false);
    return root;
}

#include "Scripts/flow/Manager.h"

#include <array>
#include <exception>
#include <fstream>
#include <optional>

#include "Scripts/board/Block.h"
#include "Scripts/board/Cells.h"
#include "Scripts/board/Data.h"
#include "Scripts/board/GamePlayUI.h"
#include "Scripts/context/AppContext.h"
#include "Scripts/flow/GameData.h"
#include "Scripts/flow/GameRecord.h"
#include "Scripts/flow/KeyPlay.h"
#include "Scripts/items/TimeCount.h"
#include "Scripts/screens/GameOver.h"
#include "Scripts/screens/ShownDialogs.h"
#include "Scripts/screens/TipController.h"
#include "Scripts/sound/SoundManager.h"
#include "engine/core/Log.h"
#include "engine/io/Paths.h"
#include "engine/io/PrefStore.h"
#include "engine/io/Resources.h"
#include "engine/io/Settings.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Physics2D.h"
#include "engine/scene/Tweens.h"
#include "engine/scene/ui/UIEvents.h"

// The per-frame input loop, the tutorial's help boards and guide hand, and the developer keys.

namespace {

struct HandPath {
    tess::Vec3 start;
    tess::Vec3 target;
};
// Where the guide hand starts (over the middle tray slot) and where it points, per tutorial step.
constexpr std::array<HandPath, 4> kHandPaths = {{
    {{0, -4.49f, -3.3f}, {0, 0.61f, -3.3f}},
    {{0, -4.58f, -3.0f}, {0.38f, 0.18f, -3.0f}},
    {{0, -4.44f, -3.0f}, {0, 0.18f, -3.0f}},
    {{0, -4.44f, -3.0f}, {0, 0.18f, -3.0f}},
}};

// A developer file name must stay inside the data folder.
bool IsPlainFileName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name)
        if (c == '/' || c == '\\' || c == '\0') return false;
    return true;
}

}  // namespace

void Manager::Update() {
    // The clock stands while a full-screen ad has the screen.
    HoldCountdown(ClockHold::FullScreenAd, FullScreenAdOnScreen());
    // Play time: while the game is being played and nothing holds it.
    if (record && phase == GamePhase::Playing && !app_.session.isPauseGame && !app_.session.isGameOver)
        record->AddPlayTime(GetEngine().time.unscaledDeltaTime());
    HandleInput();
}

// Whatever is in front of the board takes the touches: a dialog or panel, a full-screen ad, or any
// UI graphic under the finger that blocks touches (the backdrops, the banner).
bool Manager::ScreenTakenByUI() const {
    tess::Engine& engine = GetEngine();
    return app_.idPopup != Popup::None || FullScreenAdOnScreen() || engine.uiEvents().PointerOverUI() ||
           !ShownDialogs(GetNode().GetScene()).empty();
}

void Manager::HandleInput() {
    tess::Engine& engine = GetEngine();
    tess::Input& input = engine.input;
    // The back key belongs to a full-screen ad while one is up, never to the screen behind it.
    const bool adInFront = FullScreenAdOnScreen();
    if (KeyPlay* keys = GetNode().GetComponent<KeyPlay>()) {
        const bool boardFree = !app_.session.isPauseGame && !adInFront && app_.idPopup == Popup::None &&
                               !isBlockTouched && ShownDialogs(GetNode().GetScene()).empty();
        keys->HandleInput(input, boardFree ? KeyPlay::Access::Open : KeyPlay::Access::Closed);
    }
    if (input.BackKeyDown() && !adInFront) HandleBackKey();
    // Start (or Pause) pauses and resumes: the back key's work while no dialog or the pause panel is up.
    const Popup popup = app_.idPopup;
    if (input.ActionPressed(tess::Action::Pause) && !input.BackKeyDown() && !adInFront &&
        (popup == Popup::None || popup == Popup::Setting))
        HandleBackKey();
    if (input.ActionPressed(tess::Action::Hint) && !adInFront) ShowHint();
    if (input.touchCount() == 0) return;
    try {
        const tess::Touch touch = input.GetTouch(0);
        const tess::Vec3 screen{touch.position.x, touch.position.y, 0};
        tess::Scene& scene = GetNode().GetScene();
        tess::Camera* camera = cameraMain ? cameraMain : tess::Camera::Main(scene);
        if (!camera) return;
        const tess::Vec3 world = camera->ScreenToWorldPoint(screen);
        const tess::Vec2 finger{world.x, world.y};

        if (touch.phase == tess::TouchPhase::Began && !app_.session.isPauseGame && !ScreenTakenByUI()) {
            // The cameras look along the depth axis, so the ray is a point test under the finger.
            tess::Camera* rayCamera = tess::Camera::Main(scene);
            if (!rayCamera) rayCamera = camera;
            const tess::Vec3 origin = rayCamera->ScreenToWorldPoint(screen);
            const tess::RaycastHit2D hit =
                tess::Physics2D::Raycast(scene, {origin.x, origin.y}, {0, 0}, 100.0f, layerMask);
            if (hit && hit.node) {
                tess::Node& node = *hit.node;
                if (node.tag.find("ButtonSetting") != std::string::npos) {
                    // A press during its own press animation is ignored.
                    if (node.localScale.y == 1.0f) {
                        app_.sound.PlaySound("btn", 0.6f);
                        tess::tw::Scale(node, 1.1f, 0.2).SetLoops(2, tess::LoopType::Yoyo);
                        if (parts.ui) parts.ui->SettingClick();
                    }
                } else if (Block* block = node.GetComponentInParent<Block>()) {
                    blockTouched = tess::Ref<Block>(block);
                    isBlockTouched = true;
                    block->Down(finger);
                }
            }
        }

        if (isBlockTouched) {
            Block* held = blockTouched.get();
            if (touch.phase == tess::TouchPhase::Moved) {
                if (held) held->Drag(finger);
            } else if (touch.phase == tess::TouchPhase::Ended || touch.phase == tess::TouchPhase::Canceled) {
                if (held) held->Up();
                blockTouched = {};
                isBlockTouched = false;
            }
        }

        if (engine.settings().GetBool("developerKeys", false)) {
            if (input.GetKeyDown("t")) SaveFile("help_start_3");
            if (input.GetKeyDown("x")) {
                if (parts.gameOver) {
                    parts.gameOver->SetActive(true, true);
                } else {
                    tess::Log::Info("developer key X: no game-over dialog in this scene");
                }
            }
            if (input.GetKeyDown("p")) {
                if (parts.tip) {
                    parts.tip->SetActive(true);
                } else {
                    tess::Log::Info("developer key P: no mode tip in this scene");
                }
            }
        }
    } catch (const std::exception& e) {
        tess::Log::Warning(std::string("touch handling failed this frame: ") + e.what());
    } catch (...) {
        tess::Log::Warning("touch handling failed this frame");
    }
}

void Manager::ReadFile() {
    const std::string name = "Help/help_start_" + std::to_string(app_.countHelp);
    std::optional<GameData> board;
    std::string why = "not found";
    if (auto text = GetEngine().resources().LoadText(name))
        board = GameData::FromJson(*text, app_.layout.MATRIX_N, static_cast<int>(objectPrefabs.size()), &why);
    if (!board) {
        // Without its board the tutorial cannot teach anything: play a normal game instead. The
        // step is not stored, so a mended install teaches it next time.
        tess::Log::Warning("help board " + name + " is unusable (" + why + "); the tutorial is skipped");
        app_.countHelp = 4;
        SetGuideHand(false);
        if (BeginRealGame()) return;
        if (blocks.empty()) SpawnBlock(3);
        CheckAbilityContinue();
        return;
    }
    SetScore(board->score);
    if (Cells* cells = parts.cells.get()) {
        for (size_t k = 0; k < board->cells.size(); ++k) {
            const GameData::CellData& c = board->cells[k];
            cells->SetActiveCell(true, c.idSprite, c.Status(), c.i, c.j);
            RestoreItem(*board, k, true);
        }
    }
    for (const GameData::BlockData& b : board->blocks) CreateBlock(b.id, b.idPosInBot, b.idTypeJewel);
    CheckAbilityContinue();
}

void Manager::SetGuideHand(bool is_active) {
    mySequence.Kill();
    mySequence = {};
    tess::Node* hand = guid_hand.get();
    if (!hand) return;
    const bool show = is_active && app_.countHelp >= 0 && app_.countHelp < 4;
    if (show) {
        const HandPath& path = kHandPaths[static_cast<size_t>(app_.countHelp)];
        hand->SetPosition(path.start);
        auto seq = tess::tw::NewSequence(*hand);
        auto linear = [](auto t) {
            t->SetEase(tess::Ease::Linear);
            return t;
        };
        seq->AppendInterval(0.2);
        seq->Append(linear(tess::tw::MakeScale(*hand, 1.0f, 0.3)));
        seq->AppendInterval(0.3);
        seq->Append(linear(tess::tw::MakeMove(*hand, path.target, 1.0)));
        seq->AppendInterval(0.5);
        seq->Append(linear(tess::tw::MakeScale(*hand, 1.2f, 0.3)));
        seq->Append(linear(tess::tw::MakeMove(*hand, path.target, 0.7)));
        seq->SetEase(tess::Ease::Linear);
        seq->SetLoops(-1, tess::LoopType::Restart);
        mySequence = tess::TweenRef(seq);
    }
    hand->SetActive(show);
}

void Manager::SaveFile(const std::string& name) {
    if (!IsPlainFileName(name)) {
        tess::Log::Warning("help board not written: \"" + name + "\" is not a plain file name");
        return;
    }
    GameData data = BuildGameData();
    data.countTimeLeft = 0;
    const std::filesystem::path file = GetEngine().paths().DataDir() / (name + ".json");
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << data.ToJson() << '\n';
    out.flush();
    if (!out) {
        tess::Log::Warning("help board not written: cannot write " + file.string());
        return;
    }
    tess::Log::Info("help board written: " + file.string());
}

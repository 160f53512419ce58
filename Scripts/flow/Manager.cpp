#include "Scripts/flow/Manager.h"

#include <algorithm>

#include "Scripts/board/Block.h"
#include "Scripts/board/Cells.h"
#include "Scripts/board/Data.h"
#include "Scripts/board/GamePlayUI.h"
#include "Scripts/context/AppContext.h"
#include "Scripts/flow/GameRecord.h"
#include "Scripts/model/Scoring.h"
#include "Scripts/screens/Setting.h"
#include "Scripts/sound/SoundManager.h"
#include "Scripts/visual/Motion.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Log.h"
#include "engine/io/PrefStore.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Tweens.h"
#include "engine/scene/ui/Image.h"
#include "engine/scene/ui/UITweens.h"

namespace {
constexpr double kLoadRetry = 0.1;  // how often a load held by the pause panel looks again
}  // namespace

Manager::Manager(AppContext& app)
    : score(app.session.score),
      bestScore(app.session.bestScore),
      isSaveMe(app.session.isSaveMe),
      isHighScore(app.session.isHighScore),
      countStep(app.session.countStep),
      endReason(app.session.endReason),
      endPieceId(app.session.endPieceId),
      endPieceJewel(app.session.endPieceJewel),
      hintsUsed(app.session.hintsUsed),
      app_(app) {}

void Manager::Awake() { GetEngine().time.targetFrameRate = 60; }

// The game goes with its scene: nothing of it holds the menu back.
void Manager::OnDestroy() { app_.session = GameSession{}; }

void Manager::Start() {
    if (app_.Rules().bombs && boomLayer) boomLayer->SetActive(true);
    blocks.clear();
    ResetGameState();
    PlayScreenAnimations(true);
    OpeningEffect();
    const double loadAt = 1.5 + (app_.layout.MATRIX_N - 1) * 0.1;
    tess::tw::DelayedCall(
        loadAt, [this] { LoadScene(); }, *this);
}

void Manager::OpeningEffect() {
    tess::Node* curtain = blackOut.get();
    auto slideIn = [this] {
        app_.sound.PlaySound("Down", 0.7f);
        if (tess::Node* b = board.get()) motion::MoveY(*b, 1.1f, 0.5, tess::Ease::OutBack, motion::Jump::AtStart);
        if (tess::Node* t = bot.get()) motion::MoveY(*t, -4.04f, 0.5, tess::Ease::OutBack, motion::Jump::AtStart);
        if (tess::Node* c = blackOut.get()) c->SetActive(false);
    };
    auto* image = curtain ? curtain->GetComponent<tess::Image>() : nullptr;
    if (!image) {
        tess::tw::DelayedCall(0.5, slideIn, *this);
        return;
    }
    curtain->SetActive(true);
    tess::tw::ImageColor(*image, tess::Color(0, 0, 0, 0), 0.5).OnComplete(slideIn);
}

void Manager::LoadScene() {
    // Paused during the opening: the game loads once the player resumes (or never, on Home).
    if (parts.setting && parts.setting->IsShown()) {
        tess::tw::DelayedCall(
            kLoadRetry, [this] { LoadScene(); }, *this);
        return;
    }
    // Cleared before the load: a restored game that is already jammed opens the continuation offer
    // (or ends) inside the load, and the offer's popup id must survive for the back key.
    app_.idPopup = Popup::None;
    app_.session.isPlayEffect = false;
    app_.session.isPauseGame = false;
    // The stored best shows from the start, the tutorial included: it is what the player has reached.
    bestScore = std::max(bestScore, StoredBest());
    if (parts.ui) parts.ui->SetBest(bestScore);
    if (app_.countHelp < 4) {
        phase = GamePhase::Tutorial;
        ReadFile();
        SetGuideHand(true);
    } else {
        LoadGameData();
    }
    ShowModeTipIfNeeded();
    BlocksIn();
}

void Manager::PlayScreenAnimations(bool isPlay) {
    for (tess::Node* n : {bottomAnimation.get(), topAnimation.get()}) {
        auto* skeleton = n ? n->GetComponent<tess::SkeletonAnimation>() : nullptr;
        if (!skeleton) continue;
        if (!isPlay) {
            skeleton->freeze = true;
            continue;
        }
        skeleton->freeze = false;
        tess::Ref<tess::SkeletonAnimation> ref(skeleton);
        skeleton->State().complete = [ref](const std::string&) {
            if (auto* s = ref.get()) s->freeze = true;
        };
        skeleton->State().SetAnimation(0, "animation", false);
    }
}

void Manager::SpawnBlock(int countMax) {
    // The game's dealer makes the tray (the deal table by the score; the day's deal; the fair deal).
    if (!record) BeginUnrecorded("");
    const std::vector<model::Piece> tray = record->DealTray(score);
    for (const model::Piece& piece : tray)
        if (piece.slot < countMax) CreateBlock(model::Index(piece.shape), piece.slot, piece.colour);
}

Block* Manager::CreateBlock(int id, int idPosInBot, int idTypeJewel) {
    if (id < 0 || id >= static_cast<int>(objectPrefabs.size()) || idPosInBot < 0 || idPosInBot > 2 || idTypeJewel < 0 ||
        idTypeJewel > 5) {
        tess::Log::Warning("piece skipped: shape " + std::to_string(id) + ", slot " + std::to_string(idPosInBot) +
                           ", colour " + std::to_string(idTypeJewel) + " is out of range");
        return nullptr;
    }
    tess::Node* parent = bot.get();
    tess::Node& made = GetNode().GetScene().Instantiate(objectPrefabs[id], parent);
    Block* block = made.GetComponent<Block>();
    if (!block) {
        GetNode().GetScene().Destroy(&made);
        return nullptr;
    }
    block->parts = parts;
    block->SetTransform(app_.layout.POS_BLOCK_BOT[idPosInBot] + 7, app_.layout.SCALE_BOT);
    block->id = id;
    block->idPosInBot = idPosInBot;
    block->idSprite = idTypeJewel;
    block->SetSprites();
    blocks.push_back(tess::Ref<Block>(block));
    return block;
}

void Manager::BlocksIn() {
    for (const auto& ref : blocks)
        if (Block* b = ref.get()) motion::LocalMoveX(b->GetNode(), app_.layout.POS_BLOCK_BOT[b->idPosInBot], 0.5);
}

void Manager::BlocksSort() {
    int k = 0;
    for (const auto& ref : blocks) {
        Block* b = ref.get();
        if (!b) continue;
        const int slot = std::min(k, 2);
        motion::LocalMoveX(b->GetNode(), app_.layout.POS_BLOCK_BOT[slot], 0.5);
        b->idPosInBot = slot;
        ++k;
    }
}

void Manager::RemoveBlock(Block* block) {
    if (!block) return;
    blocks.erase(std::remove_if(blocks.begin(), blocks.end(),
                                [block](const tess::Ref<Block>& r) { return r.get() == block; }),
                 blocks.end());
}

void Manager::CheckAndCreateBlocks(Block* block, int countSpaw) {
    // A piece has been placed: the hint shown for the board before it no longer applies.
    HideHint();
    // Pieces already destroyed (the tutorial's placed piece a second later, a restart) leave the tray.
    blocks.erase(std::remove_if(blocks.begin(), blocks.end(), [](const tess::Ref<Block>& r) { return !r; }),
                 blocks.end());
    RemoveBlock(block);
    if (app_.countHelp < 4) {
        ReadFile();
        SetGuideHand(true);
        BlocksIn();
    } else {
        if (phase == GamePhase::Tutorial && BeginRealGame()) {
            BlocksIn();
            return;
        }
        if (blocks.empty()) {
            SpawnBlock(countSpaw);
            BlocksIn();
        }
    }
    if (!app_.session.isHaveRocketFly) CheckAbilityContinue();
}

bool Manager::CheckAbilitiBlock(Block* block) {
    Cells* cells = parts.cells.get();
    if (!block || !cells) return false;
    const int n = app_.layout.MATRIX_N;
    for (int i = 0; i < n; ++i) {
        bool found = false;
        for (int j = 0; j < n && !found; ++j)
            found = !cells->IsActiveCell(i, j) && block->CheckAbilitiInMatrixBlock(i, j);
        block->SetColors(found);
        if (found) return true;
    }
    return false;
}

void Manager::CheckAbilityContinue() {
    // A game whose end is decided is neither continued nor offered a continuation.
    if (EndDecided()) return;
    int fits = 0;
    int last = -1;
    for (size_t k = 0; k < blocks.size(); ++k) {
        if (CheckAbilitiBlock(blocks[k].get())) {
            ++fits;
            last = static_cast<int>(k);
        }
    }
    if (fits == 0) {
        // Nothing fits: the continuation or the end, whatever the score (more pieces on top of a jam
        // would leave a game that neither goes on nor ends). At 0 there is nothing to continue.
        if (isSaveMe || score <= 0 || !RewardReady()) {
            RecordJam(false);
            SetTxtEnd(true, true);
            GameOverFunction();
        } else {
            RecordJam(true);
            tess::PrefStore& prefs = GetEngine().prefs();
            StoreBest(prefs);
            prefs.DeleteKey(app_.KEY_GAME_DATA);
            prefs.DeleteKey(RecordKey());
            prefs.Flush();
            JournalOffer();
            isSaveMe = true;
            app_.session.isGameOver = true;
            ShowContinueOffer();
        }
        return;
    }
    // The game goes on: a kill from here loses nothing but the next move.
    SaveGameData();
    if (fits != 1) return;
    Block* only = blocks[last].get();
    Cells* cells = parts.cells.get();
    if (!only || !cells) return;
    int anchors = 0;
    int ai = 0, aj = 0;
    const int n = app_.layout.MATRIX_N;
    for (int i = 0; i < n && anchors < 2; ++i) {
        for (int j = 0; j < n && anchors < 2; ++j) {
            if (!cells->IsActiveCell(i, j) && only->CheckAbilitiInMatrixBlock(i, j)) {
                if (++anchors == 1) {
                    ai = i;
                    aj = j;
                }
            }
        }
    }
    if (anchors == 1) cells->SetUnique(only->GetMatrixWorld(ai, aj));
}

void Manager::SetScore(int s) {
    score = model::AddToScore(score, s);
    if (parts.ui) parts.ui->SetScore(score);
    // The tutorial's points are a lesson, not a best.
    if (phase == GamePhase::Tutorial) return;
    if (bestScore < score) {
        bestScore = score;
        isHighScore = true;
        if (parts.ui) parts.ui->SetBest(bestScore);
    }
}

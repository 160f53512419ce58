#pragma once
// The game scene's controller: the tray, the score, and the flow of a game from the opening effect
// to the game-over dialog. Its operations are split over files by concern:
//   Manager.cpp        scene start, dealing, the turn, the continue check, scoring
//   ManagerInput.cpp   the per-frame input loop, the tutorial hand and help boards, developer keys
//   ManagerSave.cpp    saved games, best scores, the application pause
//   ManagerItems.cpp   bombs, time bonuses, rockets and the continuation clearing
//   ManagerEnd.cpp     the end caption, the game-over sequence, new game, restart, resume
//   ManagerHint.cpp    hints: the best next placement shown on the board, limited per game
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Scripts/board/BPoint.h"
#include "Scripts/flow/EndReason.h"
#include "Scripts/flow/GameParts.h"
#include "engine/core/Handle.h"
#include "engine/core/Tween.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace tess {
class Camera;
class PrefStore;
class Image;
class SkeletonAnimation;
class SpriteRenderer;
}  // namespace tess

class Block;
class GameRecord;
struct GameData;
namespace model {
class RulesStream;
enum class GameEnd;
}  // namespace model
enum class ClockHold : unsigned;

class AppContext;

class Manager : public tess::Component {
public:
    explicit Manager(AppContext& app);

    GameParts parts;  // the parts of the game screen it talks to, handed over by whoever made it

    // Where the scene's game stands. Only a real game under way is ever stored: not the opening
    // (the saved game is not loaded yet), not the tutorial, not a game whose end is decided.
    enum class GamePhase { Opening, Tutorial, Playing, Ended };

    // This game's state lives in the app context's session, which a new game replaces whole; these
    // name its parts as the flow, the runner and the tests read them.
    int& score;
    int& bestScore;
    bool& isSaveMe;
    bool& isHighScore;
    int& countStep;
    EndReason& endReason;
    int& endPieceId;
    int& endPieceJewel;
    int& hintsUsed;  // the hints this game has shown; kept with the saved game

    // The scene's side of the game.
    std::vector<tess::Ref<Block>> blocks;  // the tray, in the order the pieces were made
    bool isBlockTouched = false;           // a finger holds blockTouched
    tess::Ref<Block> blockTouched;
    // The piece in a hand, a finger's or the keys' and controller's (ManagerInput.cpp): what every
    // "is a piece held?" asks.
    bool IsPieceHeld() const;
    const Block* HeldPiece() const;
    tess::TweenRef mySequence;
    GamePhase phase = GamePhase::Opening;

    // Scene references, set by the scene builder.
    tess::Camera* cameraMain = nullptr;
    tess::Ref<tess::Node> blackOut;           // full-screen black UI image (its node)
    std::vector<tess::Prefab> objectPrefabs;  // piece templates by id
    int layerMask = 0;
    tess::Ref<tess::Node> board;
    tess::Ref<tess::Node> bot;
    tess::Ref<tess::Node> boomLayer;
    tess::Ref<tess::Node> guid_hand;
    tess::Ref<tess::Node> topAnimation;  // nodes carrying a SkeletonAnimation with "animation"
    tess::Ref<tess::Node> bottomAnimation;
    tess::Ref<tess::Node> spriteEnd;  // the end caption (a SpriteRenderer)

    ~Manager() override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

    // The game (Manager.cpp).
    void SetScore(int score);
    void CheckAndCreateBlocks(Block* block, int countSpaw);
    void RemoveBlock(Block* block);
    void CheckAbilityContinue();
    bool CheckAbilityBlock(Block* block);
    void SpawnBlock(int countMax);
    Block* CreateBlock(int id, int idPosInBot, int idTypeJewel);
    void BlocksIn();
    void BlocksSort();
    void PlayScreenAnimations(bool isPlay);
    void OpeningEffect();

    // Input and tutorial (ManagerInput.cpp).
    void ReadFile();
    void SetGuideHand(bool is_active);
    void SaveFile(const std::string& name);

    // Saved game and best scores (ManagerSave.cpp).
    // Stores the unfinished game and the best (never lowering the stored best), when a real game is
    // under way; called after every placed piece, on every application pause and on Home.
    void SaveGameData();
    void SynchronizedBestScore(int bestScore);
    GameData BuildGameData() const;
    bool CanStoreGame() const;
    int StoredBest() const;

    // The game's chance and its record (ManagerRecord.cpp). Every game has its record: its own rules
    // stream, and the moves played on the rules beside it (not for the tutorial's own moves).
    std::unique_ptr<GameRecord> record;
    model::RulesStream& Rules();                   // where the rules' draws of this game come from
    void BeginRecord();                            // a new game, recorded from its first tray
    void BeginUnrecorded(const std::string& why);  // a game that goes on without a record
    void RecordPlacement(const Block& piece);      // a piece lands, before its items are drawn
    void RecordJam(bool offered);
    void RecordContinuation();
    void NoteClockSecond();  // a second of the timed mode's clock went by
    void NoteHint();         // a hint was shown
    // Writes the statistics and the replay with the end of the game (one flush); false when the game
    // had no record, and the end was written the usual way.
    bool FinishRecord(model::GameEnd end);
    void StoreRecord(tess::PrefStore& prefs) const;  // with the saved game
    void PutRecordAside() const;                     // the unfinished record in the replays folder
    void JournalOffer() const;                       // the record while the offer is open
    // A saved game's record, resumed when it plays to the saved game; else the game goes on unrecorded.
    void ResumeRecord(const GameData& saved);
    std::string RecordKey() const;

    // Special items (ManagerItems.cpp).
    void CreateBomb();
    void CheckBomb();
    void EndByExplosion();  // a bomb went off: the caption, then the game-over sequence 1 s later
    void CreateAddTime();
    void CreateRocket();
    void SaveMeEat();

    // End of a game and restarts (ManagerEnd.cpp).
    void SetTxtEnd(bool isActive, bool isNoMove);
    // The game's end is decided (a bomb went off, the time ran out): nothing continues it any more.
    void DecideEnd();
    bool EndDecided() const { return phase == GamePhase::Ended; }
    void GameOverFunction();
    // The continuation's square has been cleared: play goes on unless the game has ended meanwhile.
    void ContinueAfterSaveMe();
    void RePlayButton();
    void ResetButton();
    void ResumeButton();

    // Hints (ManagerHint.cpp). Shows the best next placement for two seconds when the board is at
    // rest and the player's limit allows one more; true when it was shown (and counted).
    bool ShowHint();
    void HideHint();
    // Hints this game may still show; nothing when the player set no limit.
    std::optional<int> HintsLeft() const;

    // The mode's items as the rest of the flow needs them (ManagerItems.cpp).
    void HoldCountdown(ClockHold reason, bool held);  // timed mode only
    void StartCountdown(float seconds);               // timed mode only
    float CountdownSecondsLeft() const;               // timed mode: seconds left, else 0
    void RestoreItem(const GameData& data, size_t cellIndex,
                     bool fromHelpBoard);  // bomb, rocket or time bonus of a record
    void BoardGameOverEffect();            // the filled cells fade over game-over tiles
    void DestroyItems();                   // every rocket marker, bomb and time bonus
    void DestroyGameOverTiles();

private:
    bool RewardReady() const;  // a rewarded video is ready for the continuation offer
    bool FullScreenAdOnScreen() const;
    bool ScreenTakenByUI() const;
    void ShowContinueOffer();
    void ShowModeTipIfNeeded();
    void LoadScene();     // the delayed load after the opening effect
    void LoadGameData();  // ManagerSave.cpp
    // The tutorial is over or cannot run: the real game starts at 0 with the stored best, resuming
    // the mode's saved game when there is one (true: it was loaded).
    bool BeginRealGame();
    void StoreBest(tess::PrefStore& prefs) const;
    void HandleInput();  // ManagerInput.cpp
    void HandleBackKey();
    void RestartProper(bool hadFilledCells);  // ManagerEnd.cpp
    // Restart during the tutorial: the lesson again from its first step, the stored game and best untouched.
    void RestartLesson();
    // Everything that belongs to one game back to a fresh game's values, in one place: the scene's
    // start, the new game after game over and the restart all come through here.
    void ResetGameState();
    // The dialogs of the game that has ended, and their pending steps, go at once.
    void CloseGameDialogs();
    AppContext& app_;
};

// The sound table, the player pool's reuse and return, the sound setting, and the music holder.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameTestFixture.h"
#include "Scenes/PersistentObjects.h"
#include "Scripts/board/Data.h"
#include "Scripts/sound/MusicManager.h"
#include "Scripts/sound/PoolsSound.h"
#include "Scripts/sound/Sound.h"
#include "Scripts/sound/SoundManager.h"
#include "common/sound_table.h"
#include "engine/core/Log.h"

namespace {

// Checks how sound effects are played through a pool of reusable players, and how the music holder
// treats its two sources. The fixture makes a pool and puts it into app.sound; a call to PlaySound
// takes an idle player or adds one, and the player goes back when its clip has ended. Tests follow
// this through the number of players, the number that are idle, and the engine's record of played
// sounds, which is emptied by each read. Music is tested apart, on a manager built directly and
// set in the app.
class SoundPoolTest : public GameTestFixture {
protected:
    SoundPoolTest() {
        pool = &World().CreateNode("PoolsSound").AddComponent<PoolsSound>();
        app.sound.pool = pool;
        Step(1);
        E().audio().TakePlayed();
    }
    // Players that exist (idle or busy) under the pool.
    size_t Players() const {
        // Counts just the children that carry a Sound, whether active or not, so idle players are
        // included.
        size_t n = 0;
        for (const auto& child : pool->GetNode().Children())
            if (child->GetComponent<Sound>()) ++n;
        return n;
    }
    PoolsSound* pool = nullptr;
};

TEST_F(SoundPoolTest, EveryNameOfTheTablePlaysItsClipAtItsVolume) {
    for (const SoundTableRow& row : kSoundTable) {
        SCOPED_TRACE(row.name);
        // Asserted first, because at() in the next line throws for a name that is not in the map.
        ASSERT_TRUE(pool->audioClips.count(row.name)) << "missing clip";
        EXPECT_GT(pool->audioClips.at(row.name)->length, 0.0);
        app.sound.PlaySound(row.name, row.volume);
        const auto played = E().audio().TakePlayed();
        // The record is emptied for each row, so exactly one entry means this name played once and
        // nothing else did.
        ASSERT_EQ(played.size(), 1u);
        EXPECT_EQ(played[0].name, row.name);
        EXPECT_FLOAT_EQ(played[0].volume, row.volume);
    }
}

TEST_F(SoundPoolTest, AnUnknownNameLogsAndPlaysNothingAndTakesNoPlayer) {
    tess::Log::SetCapture(true);
    // Drops lines captured earlier, so the last line below comes from this call.
    tess::Log::TakeCaptured();
    app.sound.PlaySound("no_such_sound", 1.0f);
    const auto lines = tess::Log::TakeCaptured();
    // Capturing is a switch shared by the whole process, so it is turned off before an ASSERT can
    // leave the test early.
    tess::Log::SetCapture(false);
    EXPECT_TRUE(E().audio().TakePlayed().empty());
    EXPECT_EQ(Players(), 0u);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("no_such_sound"), std::string::npos);
}

TEST_F(SoundPoolTest, SoundOffIsANoOpAndTakesNoPlayer) {
    // One idle player has to exist first: a call that wrongly took it would lower the pooled count
    // from 1 to 0.
    app.sound.PlaySound("move", 0.8f);
    Seconds(2);  // the player is back in the pool
    ASSERT_EQ(pool->PooledCount(), 1u);
    E().audio().TakePlayed();

    // Just the value 1 means on; 0, 2 and -1 all count as off.
    for (int off : {0, 2, -1}) {
        app.isSound = off;
        app.sound.PlaySound("move", 0.8f);
        EXPECT_TRUE(E().audio().TakePlayed().empty()) << "isSound " << off;
        EXPECT_EQ(pool->PooledCount(), 1u) << "isSound " << off;
        EXPECT_EQ(Players(), 1u);
    }
}

TEST_F(SoundPoolTest, SwitchingSoundOffLeavesAPlayingEffectAlone) {
    app.sound.PlaySound("over", 0.6f);
    // The pool was empty before, so its first child is the player that has just started.
    Sound* busy = pool->GetNode().Children().front()->GetComponent<Sound>();
    app.isSound = 0;
    Step(1);
    EXPECT_TRUE(busy->audioSource->IsPlaying());
}

TEST_F(SoundPoolTest, APlayerReturnsAfterExactlyItsClipLength) {
    const double length = pool->audioClips.at("move")->length;
    app.sound.PlaySound("move", 0.8f);
    ASSERT_EQ(Players(), 1u);
    // Frame takes the length of the frame, which allows a step to just short of the clip's end:
    // for a clip of 0.5 s, one frame of 0.499 s and then one of 0.001 s.
    E().Frame(length - 0.001);
    EXPECT_EQ(pool->PooledCount(), 0u) << "still busy just before the clip ends";
    E().Frame(0.001);
    ASSERT_EQ(pool->PooledCount(), 1u);
    // There is one player, so the first child is the one that has come back; the pointer is kept
    // to see whether the next effect takes the same object.
    Sound* idle = pool->GetNode().Children().front()->GetComponent<Sound>();
    EXPECT_FALSE(idle->GetNode().activeSelf());

    // The idle player is taken again instead of a new one.
    app.sound.PlaySound("erase", 0.6f);
    EXPECT_EQ(Players(), 1u);
    EXPECT_EQ(pool->PooledCount(), 0u);
    EXPECT_TRUE(idle->GetNode().activeSelf());
    // The reused player must carry the new clip, not the one it played before.
    EXPECT_EQ(idle->audioSource->clip->name, "erase");
}

TEST_F(SoundPoolTest, TwoEffectsInOneFrameUseTwoPlayers) {
    app.sound.PlaySound("move", 0.8f);
    Seconds(2);
    ASSERT_EQ(pool->PooledCount(), 1u);  // one idle player, two effects at once

    app.sound.PlaySound("erase", 0.6f);
    app.sound.PlaySound("sound_good", 0.6f);
    // The idle player serves the first effect and a new one is added for the second, since no
    // player is free any more.
    EXPECT_EQ(Players(), 2u);
    std::vector<std::string> clips;
    for (const auto& child : pool->GetNode().Children())
        if (Sound* s = child->GetComponent<Sound>()) clips.push_back(s->audioSource->clip->name);
    // Different clips show that the second effect did not take over the player of the first.
    EXPECT_NE(clips[0], clips[1]);

    // Both come back, and a later burst of two takes no new player.
    Seconds(3);
    EXPECT_EQ(pool->PooledCount(), 2u);
    app.sound.PlaySound("move", 0.8f);
    app.sound.PlaySound("btn", 0.6f);
    EXPECT_EQ(Players(), 2u);
}

TEST_F(SoundPoolTest, OnlyPooledGivesNoneWhenNothingIsIdle) {
    // With FreeOnly an empty pool answers null and creates nothing, unlike FreeOrNew, so callers
    // have to check the result.
    EXPECT_EQ(pool->GetObjectForType("", PoolSource::FreeOnly, PoolPlace::UnderPool), nullptr);
    EXPECT_EQ(Players(), 0u);
}

TEST_F(SoundPoolTest, ALoopingPlayerIsKeptAndPlayersSurviveASceneLoad) {
    E().RegisterScene("Other", [](tess::Scene&) {});
    // Taken straight from the pool, because app.sound.PlaySound has no argument for looping.
    Sound* looping = pool->GetObjectForType("", PoolSource::FreeOrNew, PoolPlace::UnderPool);
    looping->PlaySound(pool->audioClips.at("score"), 0.8f, Playback::Loop);
    Seconds(3);
    // A looping clip has no end, so its player is not given back by the timer that returns the
    // others.
    EXPECT_EQ(pool->PooledCount(), 0u);
    EXPECT_TRUE(looping->audioSource->IsPlaying());

    // A Ref can be asked after the scene load whether its object still exists, which a raw pointer
    // cannot tell.
    tess::Ref<Sound> keep(looping);
    E().LoadScene("Other");
    Step(2);
    EXPECT_TRUE(keep);
    EXPECT_EQ(app.sound.pool.get(), pool);
}

TEST_F(SoundPoolTest, ClearingThePoolDestroysIdlePlayersOnly) {
    app.sound.PlaySound("move", 0.8f);
    Seconds(2);
    app.sound.PlaySound("over", 0.6f);  // reuses the idle one: busy now
    app.sound.PlaySound("move", 0.8f);  // a second, busy as well
    Step(1);
    // Just past the length of the short clip and still inside the longer one, which leaves one
    // player idle and one busy.
    Seconds(pool->audioClips.at("move")->length + 0.05);
    ASSERT_EQ(pool->PooledCount(), 1u) << "the short one is back, the long one still plays";
    // Called without arguments, this empties the list of idle players at once; their nodes are
    // gone after the next frame, hence the step before counting.
    pool->PoolObject();
    EXPECT_EQ(pool->PooledCount(), 0u);
    Step(1);
    EXPECT_EQ(Players(), 1u);
}

TEST_F(SoundPoolTest, TheNextScenesBuilderKeepsTheFirstPool) {
    // The builder is run as for a later scene, with a pool already in place, and must leave that
    // one in use.
    EnsurePersistentObjects(World(), app);
    Step(1);
    EXPECT_EQ(app.sound.pool.get(), pool);
    int pools = 0;
    // Looks through every component of the world and not just at app.sound.pool, since a second
    // pool could exist without being the one in use.
    World().ForEachComponent([&pools](tess::Component& c) { pools += dynamic_cast<PoolsSound*>(&c) != nullptr; });
    EXPECT_EQ(pools, 1);
    app.sound.PlaySound("btn", 0.6f);
    EXPECT_EQ(E().audio().TakePlayed().size(), 1u);
}

// Builds the music manager on its own node and sets it in the app by hand. The manager reads the
// music setting from the same app, so a test switches music simply by changing app.isMusic.
class MusicManagerTest : public GameTestFixture {
protected:
    MusicManagerTest() {
        music = &MusicManager::Build(World().CreateNode("MusicManager"), app);
        app.music = music;
        Step(1);
        E().audio().TakePlayed();
    }
    MusicManager* music = nullptr;
};

TEST_F(MusicManagerTest, PlaysOnlyWhileMusicIsOnAndWrapsTheSource) {
    ASSERT_TRUE(music->audioSourceBG->clip);
    ASSERT_TRUE(music->audioSourceSave->clip);
    EXPECT_EQ(app.music.get(), music);

    app.isMusic = 0;
    // With music off, Play is ignored and not kept for later: no sound is recorded and the source
    // stays stopped.
    music->Play(music->audioSourceBG, 1);
    EXPECT_FALSE(music->IsPlaying(music->audioSourceBG));
    EXPECT_TRUE(E().audio().TakePlayed().empty());

    app.isMusic = 1;
    music->Play(music->audioSourceBG, 0.5f);
    const auto played = E().audio().TakePlayed();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].name, "music_bg");
    EXPECT_FLOAT_EQ(played[0].volume, 0.5f);
    EXPECT_TRUE(music->IsPlaying(music->audioSourceBG));

    // A paused source counts as not playing, and UnPause makes it play again without another Play.
    music->Pause(music->audioSourceBG);
    EXPECT_FALSE(music->IsPlaying(music->audioSourceBG));
    music->UnPause(music->audioSourceBG);
    EXPECT_TRUE(music->IsPlaying(music->audioSourceBG));
    Seconds(5);  // loops past the clip's end
    EXPECT_TRUE(music->IsPlaying(music->audioSourceBG));
    music->Stop(music->audioSourceBG);
    EXPECT_FALSE(music->IsPlaying(music->audioSourceBG));

    // Switching music off does not stop a playing source by itself.
    music->Play(music->audioSourceSave, 1);
    app.isMusic = 0;
    Step(1);
    EXPECT_TRUE(music->IsPlaying(music->audioSourceSave));
    // Asking about a null source is allowed and answers false.
    EXPECT_FALSE(music->IsPlaying(nullptr));
}

}  // namespace

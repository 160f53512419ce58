// The generated sounds as the game will play them: every name of the game's table, each heard at its
// role's level at the game's volume, the roles in order, a warning that is noticed without grating,
// and background music that runs over a minute before it repeats.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "audio_gen.h"
#include "common/sound_table.h"
#include "wav_writer.h"

namespace {

using assetgen::RenderedSound;
using assetgen::SoundRole;

// Rendering takes a moment; every test reads the same clips.
const std::vector<RenderedSound>& Sounds() {
    static const std::vector<RenderedSound> sounds = assetgen::renderSounds();
    return sounds;
}
const std::vector<RenderedSound>& Music() {
    static const std::vector<RenderedSound> music = assetgen::renderMusic();
    return music;
}

const RenderedSound& Clip(const std::string& name) {
    for (const RenderedSound& s : Sounds())
        if (s.path == "Sounds/" + name + ".wav") return s;
    for (const RenderedSound& s : Music())
        if (s.path == "Music/" + name + ".wav") return s;
    ADD_FAILURE() << "no clip " << name;
    static const RenderedSound none{};
    return none;
}

std::string Table() {
    std::vector<RenderedSound> all = Sounds();
    all.insert(all.end(), Music().begin(), Music().end());
    return assetgen::loudnessTable(all);
}

TEST(GeneratedSounds, EveryNameOfTheGameIsMadeOnceForTheVolumeItIsPlayedAt) {
    std::map<std::string, int> made;
    for (const RenderedSound& s : Sounds()) ++made[s.path];
    EXPECT_EQ(Sounds().size(), kSoundTable.size());
    for (const SoundTableRow& row : kSoundTable) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(made["Sounds/" + std::string(row.name) + ".wav"], 1);
        EXPECT_FLOAT_EQ(Clip(row.name).volume, row.volume);
    }
}

TEST(GeneratedSounds, EachClipIsHeardAtItsRolesLevelWithoutClipping) {
    std::vector<RenderedSound> all = Sounds();
    all.insert(all.end(), Music().begin(), Music().end());
    for (const RenderedSound& s : all) {
        SCOPED_TRACE(s.path);
        EXPECT_NEAR(s.heard(), s.target, 0.5f) << Table();
        EXPECT_FALSE(s.capped);
        EXPECT_LE(s.clip.peakDb, -0.5f);
    }
}

// The quietest of one role against the loudest of another, as heard in the game.
float Loudest(SoundRole role) {
    float v = -200;
    for (const RenderedSound& s : Sounds())
        if (s.role == role) v = std::max(v, s.heard());
    return v;
}
float Quietest(SoundRole role) {
    float v = 200;
    for (const RenderedSound& s : Sounds())
        if (s.role == role) v = std::min(v, s.heard());
    return v;
}

TEST(GeneratedSounds, TicksAreQuietFanfaresOnTopAndWarningsInBetween) {
    struct Order {
        SoundRole quieter, louder;
        float gap;  // LU at least
    };
    const Order orders[] = {
        {SoundRole::Interface, SoundRole::Effect, 4}, {SoundRole::Interface, SoundRole::Warning, 4},
        {SoundRole::Effect, SoundRole::Fanfare, 1},   {SoundRole::Praise, SoundRole::Fanfare, 0.5f},
        {SoundRole::Warning, SoundRole::Fanfare, 3},  {SoundRole::Interface, SoundRole::Praise, 6},
    };
    for (const Order& o : orders) {
        SCOPED_TRACE(std::string(assetgen::roleName(o.quieter)) + " under " + assetgen::roleName(o.louder));
        EXPECT_LE(Loudest(o.quieter) + o.gap, Quietest(o.louder)) << Table();
    }
    // Bigger clears sound bigger.
    const char* praise[] = {"sound_good", "sound_great", "sound_amazing", "sound_exilent"};
    for (int i = 1; i < 4; ++i) EXPECT_LT(Clip(praise[i - 1]).heard(), Clip(praise[i]).heard()) << praise[i];
    // The music sits under every effect.
    for (const RenderedSound& m : Music()) EXPECT_LE(m.heard() + 3, Quietest(SoundRole::Effect)) << m.path;
}

// Mean square of the sample-to-sample step over the mean square: about 0.14 for a pure 1.3 kHz tone,
// about 0.5 for a square wave of that pitch with its stack of harmonics.
float Brightness(const std::vector<float>& s) {
    double step = 0, level = 0;
    for (size_t i = 1; i < s.size(); ++i) {
        step += (s[i] - s[i - 1]) * (s[i] - s[i - 1]);
        level += s[i] * s[i];
    }
    return level > 0 ? static_cast<float>(step / level) : 0.0f;
}

TEST(GeneratedSounds, TheCountdownIsNoticedWithoutGrating) {
    const RenderedSound& c = Clip("Countdown");
    // Noticed: well above the once-a-second tick it follows and the interface ticks.
    EXPECT_GE(c.heard(), Loudest(SoundRole::Interface) + 4) << Table();
    // Not the loudest thing in the game: under every fanfare.
    EXPECT_LE(c.heard(), Quietest(SoundRole::Fanfare) - 3) << Table();
    // Soft in colour, short, and fading rather than held.
    EXPECT_LT(Brightness(c.samples), 0.3f) << Brightness(c.samples);
    EXPECT_LE(c.seconds(), 0.3f);
    EXPECT_GE(c.clip.peakDb - c.clip.rmsDb, 6.0f);
}

// Normalised correlation of two equal stretches of a track.
float Likeness(const std::vector<float>& s, size_t a, size_t b, size_t n) {
    double ab = 0, aa = 0, bb = 0;
    for (size_t i = 0; i < n; ++i) {
        ab += s[a + i] * s[b + i];
        aa += s[a + i] * s[a + i];
        bb += s[b + i] * s[b + i];
    }
    return aa > 0 && bb > 0 ? static_cast<float>(ab / std::sqrt(aa * bb)) : 1.0f;
}

TEST(GeneratedSounds, TheBackgroundMusicRunsOverAMinuteWithoutRepeatingItself) {
    const RenderedSound& bg = Clip("music_bg");
    EXPECT_GE(bg.seconds(), 60.0f);
    // Ten-second stretches (four bars) are compared with every other: a loop of a shorter loop would
    // match itself almost exactly.
    const size_t block = 10 * assetgen::kSampleRate;
    float most = -1;
    for (size_t a = 0; a + block <= bg.samples.size(); a += block)
        for (size_t b = a + block; b + block <= bg.samples.size(); b += block)
            most = std::max(most, Likeness(bg.samples, a, b, block));
    EXPECT_LT(most, 0.8f);
    EXPECT_GT(Clip("music_continue").seconds(), 10.0f);
}

}  // namespace

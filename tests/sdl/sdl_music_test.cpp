// Music streamed on the mixer's one music player (the dummy driver mixes in real time), the silent
// backend keeping the same rules, and the game's two tracks on top of them.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Scripts/context/AppContext.h"
#include "Scripts/sound/MusicManager.h"
#include "common/TempDir.h"
#include "common/WavFile.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/headless/HeadlessServices.h"
#include "engine/io/Resources.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"
#include "engine/sdl/SdlAudioBackend.h"

namespace tess {
namespace {

using testing::WriteWav;
constexpr double kTrack = 0.25;  // seconds of each test track: long enough that no stall of the test ends one early

enum class BackendKind { Mixer, Silent };

// The rules every backend keeps for streams, checked on the mixer and on the silent backend alike.
class StreamRules : public ::testing::TestWithParam<BackendKind> {
protected:
    void SetUp() override {
        WriteWav(dir / "a.wav", kTrack, 440);
        WriteWav(dir / "b.wav", kTrack, 660);
        WriteWav(dir / "tick.wav", 2.0, 880);  // an effect that outlasts every check
        if (GetParam() == BackendKind::Mixer) {
            std::string error;
            auto mixer = SdlAudioBackend::Open(&error);
            ASSERT_TRUE(mixer) << "dummy audio should open: " << error;
            backend = std::move(mixer);
        } else {
            backend = std::make_unique<NullAudioBackend>();
        }
        a = Stream("a.wav");
        b = Stream("b.wav");
        double length = 0;
        tick = backend->LoadClip(dir / "tick.wav", length);
        ASSERT_NE(tick, 0);
    }
    void TearDown() override { backend.reset(); }

    ClipId Stream(const std::string& name) {
        const StreamLoad s = backend->LoadStream(dir / name);
        EXPECT_NE(s.id, 0) << name << ": " << s.error;
        EXPECT_NEAR(s.lengthSeconds, kTrack, 0.002) << name;
        return s.id;
    }
    bool Mixer() const { return GetParam() == BackendKind::Mixer; }
    // Lets `seconds` of sound go by: real time for the mixer's device, the frame clock for the silent one.
    void Elapse(double seconds) {
        if (!Mixer()) {
            backend->Advance(seconds);
            return;
        }
        const Uint64 until = SDL_GetTicks64() + static_cast<Uint64>(seconds * 1000);
        while (SDL_GetTicks64() < until) SDL_Delay(5);
    }
    // Waits (at most two seconds) for a voice to finish; true when it did.
    bool Ends(VoiceId voice) {
        for (int k = 0; k < 400 && backend->IsPlaying(voice); ++k) Elapse(0.005);
        return !backend->IsPlaying(voice);
    }

    ::tess::testing::TempDir dir{"tess-sdl-music"};
    std::unique_ptr<AudioBackend> backend;
    ClipId a = 0, b = 0, tick = 0;
};

TEST_P(StreamRules, OneStreamSoundsAtATimeAndTheOneItReplacedStaysEnded) {
    const VoiceId first = backend->Play(a, 1, true);
    const VoiceId effect = backend->Play(tick, 1, false);
    ASSERT_NE(first, 0);
    EXPECT_TRUE(backend->IsPlaying(first));
    EXPECT_TRUE(backend->IsPlaying(effect));

    // A paused stream is replaced too.
    backend->Pause(first);
    const VoiceId second = backend->Play(b, 1, true);
    ASSERT_NE(second, 0);
    EXPECT_NE(second, first);
    EXPECT_FALSE(backend->IsPlaying(first));
    EXPECT_TRUE(backend->IsPlaying(second));
    EXPECT_TRUE(backend->IsPlaying(effect));

    // What is done to the replaced voice does not reach the stream that took its place.
    backend->Resume(first);
    EXPECT_FALSE(backend->IsPlaying(first));
    backend->Pause(first);
    backend->SetVolume(first, 0);
    backend->Stop(first);
    EXPECT_TRUE(backend->IsPlaying(second));

    // Stopping the stream leaves the effect; stopping the effect leaves a stream.
    const VoiceId third = backend->Play(a, 1, true);
    backend->Stop(effect);
    EXPECT_TRUE(backend->IsPlaying(third));
    backend->Stop(third);
    EXPECT_FALSE(backend->IsPlaying(third));
    backend->Stop(third);  // twice: harmless
    if (Mixer()) {
        EXPECT_EQ(Mix_PlayingMusic(), 0);
    }
}

TEST_P(StreamRules, ALoopedStreamGoesOnPastItsEndAndAOneShotEnds) {
    const VoiceId looped = backend->Play(a, 1, true);
    Elapse(3.5 * kTrack);
    EXPECT_TRUE(backend->IsPlaying(looped));
    backend->Stop(looped);

    const VoiceId once = backend->Play(b, 1, false);
    EXPECT_TRUE(backend->IsPlaying(once));
    EXPECT_TRUE(Ends(once));
    if (Mixer()) {
        EXPECT_EQ(Mix_PlayingMusic(), 0);
    }
}

TEST_P(StreamRules, APausedStreamHoldsItsPlaceUntilResumed) {
    const VoiceId once = backend->Play(a, 1, false);
    backend->Pause(once);
    EXPECT_FALSE(backend->IsPlaying(once));
    Elapse(3 * kTrack);  // longer than the whole track: paused, it has not run out
    EXPECT_FALSE(backend->IsPlaying(once));
    backend->Resume(once);
    EXPECT_TRUE(backend->IsPlaying(once));
    EXPECT_TRUE(Ends(once));
}

TEST_P(StreamRules, AMissingOrUnreadableFileIsRefusedWithAReason) {
    std::ofstream(dir / "text.wav") << "not a sound file at all, just words";
    std::ofstream empty(dir / "empty.ogg");  // a file of no bytes
    Log::SetQuiet(true);
    for (const char* name : {"missing.wav", "text.wav", "empty.ogg"}) {
        const StreamLoad s = backend->LoadStream(dir / name);
        EXPECT_EQ(s.id, 0) << name;
        EXPECT_FALSE(s.error.empty()) << name;
    }
    Log::SetQuiet(false);
    EXPECT_EQ(backend->Play(0, 1, true), 0);
}

INSTANTIATE_TEST_SUITE_P(Backends, StreamRules, ::testing::Values(BackendKind::Mixer, BackendKind::Silent),
                         [](const auto& info) { return info.param == BackendKind::Mixer ? "Mixer" : "Silent"; });

// What only the mixer shows: the stream is on its music player, not on a channel, at the voice's volume.
TEST(SdlMusic, StreamsPlayOnTheMusicPlayerAtTheirVolume) {
    ::tess::testing::TempDir dir{"tess-sdl-music"};
    WriteWav(dir / "a.wav", kTrack);
    WriteWav(dir / "b.wav", kTrack);
    std::string error;
    auto mixer = SdlAudioBackend::Open(&error);
    ASSERT_TRUE(mixer) << error;
    const ClipId a = mixer->LoadStream(dir / "a.wav").id;
    const ClipId b = mixer->LoadStream(dir / "b.wav").id;
    const VoiceId first = mixer->Play(a, 0.5f, true);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_EQ(Mix_Playing(-1), 0) << "music must not take a mixer channel";
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
    mixer->SetVolume(first, 0.25f);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 4);
    mixer->Pause(first);
    EXPECT_EQ(Mix_PausedMusic(), 1);
    mixer->Resume(first);
    EXPECT_EQ(Mix_PausedMusic(), 0);

    const VoiceId second = mixer->Play(b, 1, true);
    mixer->SetVolume(first, 0);  // the replaced voice no longer sets the player's volume
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);
    mixer->Stop(second);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
}

// The game's music holder over the mixer: the shipped tracks stream, the continue offer's switch, and a
// track that is missing or broken is one log line and silence while the rest plays.
class GameMusic : public ::testing::Test {
protected:
    // `first`, then the shipped resources.
    static std::vector<std::filesystem::path> OverShipped(const std::filesystem::path& first) {
        return {first, TESS_SOURCE_RESOURCES, TESS_GENERATED_RESOURCES};
    }
    // An engine without a screen but with the mixer, reading resources from `roots`; the music holder
    // is built with the log captured.
    void Open(std::vector<std::filesystem::path> roots) {
        HeadlessServices h = MakeHeadlessServices(std::move(roots), dir / "data");
        std::string error;
        auto mixer = SdlAudioBackend::Open(&error);
        ASSERT_TRUE(mixer) << error;
        h.services.audio = std::move(mixer);
        engine = std::make_unique<Engine>(std::move(h.services), Time::Mode::Manual, 1);
        engine->RegisterScene("Empty", [](Scene&) {});
        engine->LoadScene("Empty");
        engine->Frame(1.0 / 60);
        Log::SetCapture(true);
        Log::SetQuiet(true);
        Log::TakeCaptured();
        music = &MusicManager::Build(engine->World().CreateNode("MusicManager"), app);
        logged = Log::TakeCaptured();
        Log::SetQuiet(false);
        Log::SetCapture(false);
        engine->Frame(1.0 / 60);
    }
    void TearDown() override { engine.reset(); }

    ::tess::testing::TempDir dir{"tess-sdl-music"};
    AppContext app;
    std::unique_ptr<Engine> engine;
    MusicManager* music = nullptr;
    std::vector<std::string> logged;
};

TEST_F(GameMusic, TheShippedTracksStreamAndTheContinueOfferSwitchesBetweenThem) {
    if (!std::filesystem::exists(std::filesystem::path(TESS_GENERATED_RESOURCES) / "Music/music_bg.wav"))
        GTEST_SKIP() << "no generated music";
    Open(OverShipped(dir / "none"));
    EXPECT_TRUE(logged.empty()) << logged.front();
    ASSERT_TRUE(music->audioSourceBG->clip);
    ASSERT_TRUE(music->audioSourceSave->clip);
    EXPECT_GE(music->audioSourceBG->ClipLength(), 60.0) << "the background plays a minute before it repeats";

    app.isMusic = 1;
    music->Play(music->audioSourceBG, 1);
    EXPECT_TRUE(music->IsPlaying(music->audioSourceBG));
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_EQ(Mix_Playing(-1), 0);

    // The offer: the background pauses and the offer's track plays; closed, the background again.
    music->Pause(music->audioSourceBG);
    music->Play(music->audioSourceSave, 1);
    EXPECT_FALSE(music->IsPlaying(music->audioSourceBG));
    EXPECT_TRUE(music->IsPlaying(music->audioSourceSave));
    music->Pause(music->audioSourceSave);
    music->Play(music->audioSourceBG, 1);
    EXPECT_TRUE(music->IsPlaying(music->audioSourceBG));
    EXPECT_FALSE(music->IsPlaying(music->audioSourceSave));

    // The music switch: off pauses, on plays from the top; off refuses to start a track.
    music->Pause(music->audioSourceBG);
    EXPECT_EQ(Mix_PausedMusic(), 1);
    app.isMusic = 0;
    music->Play(music->audioSourceSave, 1);
    EXPECT_FALSE(music->IsPlaying(music->audioSourceSave));
    app.isMusic = 1;
    music->Play(music->audioSourceBG, 1);
    EXPECT_TRUE(music->IsPlaying(music->audioSourceBG));
    EXPECT_EQ(Mix_PausedMusic(), 0);
}

TEST_F(GameMusic, AMissingOrBrokenTrackIsOneLogLineAndSilence) {
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path& root)> make;
    };
    const std::vector<Case> cases = {
        {"broken",
         [](const std::filesystem::path& root) {
             std::filesystem::create_directories(root / "Music");
             std::ofstream(root / "Music/music_bg.wav") << "RIFF....WAVEjunk";
         }},
        {"empty",
         [](const std::filesystem::path& root) {
             std::filesystem::create_directories(root / "Music");
             std::ofstream empty(root / "Music/music_bg.ogg");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto root = dir / c.what;
        c.make(root);
        WriteWav(root / "Music/music_continue.wav", kTrack);
        Open(OverShipped(root));
        ASSERT_EQ(logged.size(), 1u);
        EXPECT_NE(logged[0].find("music_bg"), std::string::npos) << logged[0];
        EXPECT_NE(logged[0].find("silent"), std::string::npos) << logged[0];
        EXPECT_FALSE(music->audioSourceBG->clip);

        app.isMusic = 1;
        music->Play(music->audioSourceBG, 1);
        engine->Frame(1.0 / 60);
        EXPECT_FALSE(music->IsPlaying(music->audioSourceBG));
        EXPECT_EQ(Mix_PlayingMusic(), 0);
        // The other track still plays.
        music->Play(music->audioSourceSave, 1);
        EXPECT_TRUE(music->IsPlaying(music->audioSourceSave));
        engine.reset();
    }
}

TEST_F(GameMusic, NoTrackAtAllIsOneLogLineEachAndSilence) {
    Open({dir / "nothing"});  // neither track is there
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_NE(logged[0].find("music not found: Music/music_bg"), std::string::npos) << logged[0];
    EXPECT_NE(logged[1].find("music not found: Music/music_continue"), std::string::npos) << logged[1];
    app.isMusic = 1;
    music->Play(music->audioSourceBG, 1);
    music->Play(music->audioSourceSave, 1);
    engine->Frame(1.0 / 60);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
}

}  // namespace
}  // namespace tess

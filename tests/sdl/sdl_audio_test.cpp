// Sound through SDL_mixer on the dummy audio driver (the test command sets SDL_AUDIODRIVER=dummy).
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/TempDir.h"
#include "common/WavFile.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/sdl/SdlAudio.h"
#include "engine/sdl/SdlAudioBackend.h"

namespace tess {
namespace {

using testing::WriteWav;

// Plays a short generated tone through the mixer backend and checks what the backend reports about
// its voices. SetUp writes the file, opens the backend and loads the clip, and the tests then pass
// that clip id to Play and follow the voice id it returns. An id of 0 means refusal for clips and
// voices alike. The SdlAudioOpen tests stand apart and check which backend is chosen with and
// without a usable driver.
class SdlAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        WriteWav(dir / "tone.wav", 0.2);
        std::string error;
        audio = SdlAudioBackend::Open(&error);
        ASSERT_TRUE(audio) << "dummy audio should open: " << error;
        double length = 0;
        clip = audio->LoadClip(dir / "tone.wav", length);
        ASSERT_NE(clip, 0);
        EXPECT_NEAR(length, 0.2, 0.002);
    }
    // Declared before the backend, so it is destroyed after it and the folder outlives the loaded
    // clip.
    testing::TempDir dir{"tess-sdl-audio"};
    std::unique_ptr<SdlAudioBackend> audio;
    ClipId clip = 0;
};

TEST_F(SdlAudioTest, AOneShotPlaysForItsLengthThenStops) {
    // Taken before Play, so the measured time cannot come out shorter than the playback.
    const Uint32 start = SDL_GetTicks();
    const VoiceId voice = audio->Play(clip, 0.5f, false);
    ASSERT_NE(voice, 0);
    EXPECT_TRUE(audio->IsPlaying(voice));
    // The one real-time wait of these tests: poll in short steps, at most a second.
    while (audio->IsPlaying(voice) && SDL_GetTicks() - start < 1000) SDL_Delay(5);
    // A voice that never ends leaves the loop after a second and fails the next check. The tone
    // lasts 200 ms, and the 150 ms bound leaves room for the mixer working in blocks.
    const Uint32 took = SDL_GetTicks() - start;
    EXPECT_FALSE(audio->IsPlaying(voice));
    EXPECT_GE(took, 150u);  // played out, not dropped at once
}

TEST_F(SdlAudioTest, PauseResumeAndStop) {
    // Looped, so the voice cannot run out by itself between the checks.
    const VoiceId voice = audio->Play(clip, 1.0f, true);
    ASSERT_NE(voice, 0);
    audio->Pause(voice);
    EXPECT_FALSE(audio->IsPlaying(voice));
    audio->Resume(voice);
    EXPECT_TRUE(audio->IsPlaying(voice));
    audio->SetVolume(voice, 0.25f);
    audio->Stop(voice);
    EXPECT_FALSE(audio->IsPlaying(voice));
    audio->Stop(voice);  // twice, and unknown voices: harmless
    audio->Pause(9999);
    EXPECT_FALSE(audio->IsPlaying(9999));
}

TEST_F(SdlAudioTest, MoreVoicesThanChannelsGetMoreChannels) {
    const int channels = audio->ChannelCount();
    std::vector<VoiceId> voices;
    for (int i = 0; i < channels + 5; ++i) voices.push_back(audio->Play(clip, 0.1f, true));
    // At least, not exactly: the backend may add channels in larger steps.
    EXPECT_GE(audio->ChannelCount(), channels + 5);
    for (VoiceId v : voices) EXPECT_TRUE(audio->IsPlaying(v)) << v;
    // A stopped voice's channel is taken by the next one; the old voice stays stopped.
    audio->Stop(voices[0]);
    const VoiceId next = audio->Play(clip, 0.1f, false);
    EXPECT_TRUE(audio->IsPlaying(next));
    // The old id must not come alive again through the new sound on its former channel.
    EXPECT_FALSE(audio->IsPlaying(voices[0]));
    for (VoiceId v : voices) audio->Stop(v);
}

TEST_F(SdlAudioTest, UnreadableClipsAndUnknownClipsAreRefused) {
    Log::SetQuiet(true);
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // LoadClip reads it.
    std::ofstream(dir / "bad.wav") << "not a wave file";
    double length = -1;
    EXPECT_EQ(audio->LoadClip(dir / "bad.wav", length), 0);
    EXPECT_EQ(audio->LoadClip(dir / "missing.wav", length), 0);
    Log::SetQuiet(false);
    EXPECT_EQ(audio->Play(0, 1, false), 0);
    // Only one clip was loaded, so this id was never handed out.
    EXPECT_EQ(audio->Play(clip + 100, 1, false), 0);
}

TEST(SdlAudioOpen, DummyDriverGivesTheMixerBackend) {
    auto audio = OpenSdlAudioOrNull();
    EXPECT_TRUE(dynamic_cast<SdlAudioBackend*>(audio.get()));
}

TEST(SdlAudioOpen, NoDeviceGivesTheSilentBackendAndOneLogLine) {
    const char* before = std::getenv("SDL_AUDIODRIVER");
    // Copied, because setenv may invalidate the pointer getenv returned.
    const std::string saved = before ? before : "";
    setenv("SDL_AUDIODRIVER", "no-such-audio-driver", 1);
    Log::SetCapture(true);
    Log::SetQuiet(true);
    // Drops lines captured earlier, so the count below covers only the opening.
    Log::TakeCaptured();
    auto audio = OpenSdlAudioOrNull();
    const auto lines = Log::TakeCaptured();
    Log::SetQuiet(false);
    Log::SetCapture(false);
    // The driver setting is restored before the assertions, since a failing ASSERT returns at once
    // and would leave later tests with the bad driver.
    if (before)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");

    ASSERT_TRUE(audio);
    EXPECT_TRUE(dynamic_cast<NullAudioBackend*>(audio.get()));
    // An ASSERT, because the next line reads lines[0].
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("no sound device"), std::string::npos) << lines[0];
}

}  // namespace
}  // namespace tess

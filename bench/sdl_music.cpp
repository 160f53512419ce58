// Figures for music on the mixer: a track decoded whole into a clip against the same track streamed
// from its file, each in a fresh child process on the dummy sound driver. Prints the time from load to
// the first play and the resident memory the track adds, then after a second of playing.
//   sdl_music [TRACK.wav|.ogg]   (default: the generated background music)
#include <SDL.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "BenchMemory.h"
#include "engine/sdl/SdlAudioBackend.h"

namespace tess {
namespace {

enum class Storage { Decoded, Streamed };

int Measure(Storage storage, const std::filesystem::path& track) {
    std::string error;
    auto mixer = SdlAudioBackend::Open(&error);
    if (!mixer) {
        std::fprintf(stderr, "no audio device: %s\n", error.c_str());
        return 1;
    }
    const long before = StatusKb("VmRSS");
    const auto start = std::chrono::steady_clock::now();
    ClipId clip = 0;
    if (storage == Storage::Decoded) {
        double length = 0;
        clip = mixer->LoadClip(track, length);
    } else {
        clip = mixer->LoadStream(track).id;
    }
    const VoiceId voice = clip ? mixer->Play(clip, 1, true) : 0;  // a clip is decoded on its first play
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (!voice) {
        std::fprintf(stderr, "cannot play %s\n", track.c_str());
        return 1;
    }
    const long loaded = StatusKb("VmRSS");
    SDL_Delay(1000);
    const long playing = StatusKb("VmRSS");
    std::printf("%-9s %10.1f %12ld %14ld %10ld\n", storage == Storage::Decoded ? "decoded" : "streamed", ms,
                loaded - before, playing - before, StatusKb("VmHWM"));
    return 0;
}

}  // namespace
}  // namespace tess

int main(int argc, char** argv) {
    const std::filesystem::path track =
        argc > 1 ? argv[1] : std::filesystem::path(TESS_GENERATED_RESOURCES) / "Music/music_bg.wav";
    if (!std::filesystem::exists(track)) {
        std::fprintf(stderr, "no track at %s\n", track.c_str());
        return 1;
    }
    if (!std::getenv("SDL_AUDIODRIVER")) setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::printf("%s\n%-9s %10s %12s %14s %10s\n", track.c_str(), "music", "load+play ms", "+RSS kB", "+RSS 1 s in kB",
                "VmHWM kB");
    std::fflush(stdout);
    for (tess::Storage storage : {tess::Storage::Decoded, tess::Storage::Streamed}) {
        // Each in its own process: memory the first one freed would stay resident for the second.
        const pid_t child = fork();
        if (child < 0) return 1;
        if (child == 0) {
            const int code = tess::Measure(storage, track);
            std::fflush(stdout);
            _exit(code);
        }
        int status = 0;
        waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return 1;
    }
    return 0;
}

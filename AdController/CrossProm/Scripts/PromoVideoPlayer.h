#pragma once
// The promo video player: an animated clip from a web address (fetched through the engine's web client
// and its limits) or from a shipped clip resource, decoded by the engine's clip decoder into a texture
// that it updates as the frames advance on the real clock. Preparation reports on a later Update,
// through prepareCompleted or errorReceived, once.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/ClipDecoder.h"
#include "engine/scene/Render.h"

namespace tess {
class Engine;
}

class PromoVideoPlayer {
public:
    explicit PromoVideoPlayer(tess::Engine& engine) : engine_(&engine) {}
    // Frees the clip's texture: a player lives no longer than the engine that made it.
    ~PromoVideoPlayer();
    PromoVideoPlayer(const PromoVideoPlayer&) = delete;
    PromoVideoPlayer& operator=(const PromoVideoPlayer&) = delete;

    std::string url;   // a web address, or
    std::string clip;  // the resource name of a shipped clip (".gif" is tried after the name itself)
    bool isLooping = false;

    std::function<void(PromoVideoPlayer&)> prepareCompleted;
    std::function<void(PromoVideoPlayer&)> loopPointReached;
    std::function<void(const std::string& message)> errorReceived;

    void Prepare();
    void Play();
    void Stop();
    // Advances preparation and playback by dt real seconds.
    void Update(double dt);

    bool IsPrepared() const { return prepared_; }
    bool IsPlaying() const { return playing_; }
    size_t frameCount() const { return clip_ ? clip_->frames.size() : 0; }
    int64_t frame() const { return frame_; }
    tess::TextureId texture() const { return texture_; }
    int Width() const { return clip_ ? clip_->width : 0; }
    int Height() const { return clip_ ? clip_->height : 0; }

private:
    struct Download {
        bool done = false;
        bool ok = false;
        std::string body;
        std::string error;
    };
    void Finish(std::optional<tess::Clip> decoded, const std::string& error);
    void ShowFrame();

    tess::Engine* engine_;
    std::shared_ptr<Download> download_;
    bool preparing_ = false;
    bool prepared_ = false;
    bool playing_ = false;
    std::optional<tess::Clip> clip_;
    tess::TextureId texture_ = 0;
    int64_t frame_ = 0;
    double elapsed_ = 0;
};

/*
 * Prepares an animated clip and plays it into a texture, all driven by Update. Prepare only marks
 * the work as pending and, for a web address, starts the download; a later Update decodes the data
 * and passes it to Finish, which reports success or failure. The callbacks and the source should
 * therefore be set before Prepare is called.
 */
#include "AdController/CrossProm/Scripts/PromoVideoPlayer.h"

#include "engine/io/Resources.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Engine.h"

PromoVideoPlayer::~PromoVideoPlayer() {
    if (texture_) engine_->render().ReleaseTexture(texture_);
}

void PromoVideoPlayer::Prepare() {
    // A second call is ignored during preparation and after success; after a failure a new attempt
    // is possible.
    if (preparing_ || prepared_) return;
    preparing_ = true;
    if (!url.empty()) {
        download_ = std::make_shared<Download>();
        // The response handler holds only a weak pointer, so a reply that arrives after the player
        // is gone is dropped.
        std::weak_ptr<Download> weak = download_;
        engine_->http().Get(url, [weak](const tess::HttpResponse& r) {
            auto d = weak.lock();
            if (!d) return;
            d->done = true;
            d->ok = r.ok() && r.status == 200 && !r.body.empty();
            d->body = r.body;
            d->error = r.ok() ? "status " + std::to_string(r.status) : r.error;
        });
    }
}

void PromoVideoPlayer::Finish(std::optional<tess::Clip> decoded, const std::string& error) {
    preparing_ = false;
    download_.reset();
    if (!decoded || !decoded->Valid()) {
        if (errorReceived) errorReceived(error);
        return;
    }
    clip_ = std::move(decoded);
    frame_ = 0;
    elapsed_ = 0;
    texture_ = engine_->render().CreateTexture(clip_->width, clip_->height, clip_->frames[0].rgba);
    // Set before the callback, because Play does nothing on an unprepared player and the callback
    // may call it.
    prepared_ = true;
    if (prepareCompleted) prepareCompleted(*this);
}

void PromoVideoPlayer::Play() {
    if (!prepared_) return;
    // A clip that ended without looping rests on its last frame, so Play rewinds it. While
    // playing, the call changes nothing.
    if (!playing_ && frame_ != 0) {
        frame_ = 0;
        elapsed_ = 0;
        ShowFrame();
    }
    playing_ = true;
}

void PromoVideoPlayer::Stop() {
    playing_ = false;
    frame_ = 0;
    elapsed_ = 0;
    if (prepared_) ShowFrame();
}

void PromoVideoPlayer::ShowFrame() {
    if (texture_ && clip_) engine_->render().UpdateTexture(texture_, clip_->frames[static_cast<size_t>(frame_)].rgba);
}

void PromoVideoPlayer::Update(double dt) {
    if (preparing_) {
        if (!url.empty()) {
            if (!download_ || !download_->done) return;
            if (!download_->ok) {
                Finish(std::nullopt, "cannot fetch " + url + ": " + download_->error);
                return;
            }
            const std::string body = std::move(download_->body);
            Finish(engine_->clips().DecodeBytes(body), "cannot decode the clip from " + url);
            return;
        }
        const auto file = engine_->resources().Find(clip, {"", ".gif"});
        if (!file || !std::filesystem::is_regular_file(*file)) {
            Finish(std::nullopt, "clip \"" + clip + "\" is missing");
            return;
        }
        Finish(engine_->clips().DecodeFile(*file), "cannot decode the clip \"" + clip + "\"");
        return;
    }
    if (!playing_ || !clip_) return;
    elapsed_ += dt;
    const int64_t count = static_cast<int64_t>(clip_->frames.size());
    const int64_t before = frame_;
    bool looped = false;
    // A long stall skips frames rather than replaying every one of them.
    for (int guard = 0; guard < 1000; ++guard) {
        // With delays of 0.1 and a dt of 0.25, two frames are passed and about 0.05 is carried
        // over. The guard ends the loop for a looping clip whose delays are all 0, where the time
        // would never run out.
        const double delay = clip_->frames[static_cast<size_t>(frame_)].delay;
        if (elapsed_ < delay) break;
        elapsed_ -= delay;
        if (frame_ + 1 < count) {
            ++frame_;
            continue;
        }
        looped = true;
        if (!isLooping) {
            playing_ = false;
            elapsed_ = 0;
            break;
        }
        frame_ = 0;
    }
    if (frame_ != before) ShowFrame();
    // Called at most once per Update, even if a long step wrapped the clip several times.
    if (looped && loopPointReached) loopPointReached(*this);
}

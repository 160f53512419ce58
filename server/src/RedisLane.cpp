/*
 * Lets many callers share one Redis connection through a queue and a single worker thread.
 * Exchange queues a Call and blocks on its future; Run takes a batch of calls under mutex_, and
 * Answer sends them without the lock and fulfils each promise. Every queued call must get exactly
 * one reply, or its caller waits for ever, so the failure paths and the destructor answer too.
 * connection_ needs no lock because only the worker uses it.
 */
#include "RedisLane.h"

#include <future>

namespace tess::scores {

namespace {

// Commands sent in one write at most (an import sends a thousand at once as one call, which is never split).
constexpr std::size_t kBatchCommands = 512;

}  // namespace

struct RedisLane::Call {
    std::vector<RedisCommand> commands;
    std::promise<LaneReply> reply;
};

// The thread starts here, and Run uses the other members at once; thread_ is declared last so that
// they are all built before it.
RedisLane::RedisLane(RedisSettings settings) : settings_(std::move(settings)), thread_([this] { Run(); }) {}

RedisLane::~RedisLane() {
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex so that the worker cannot miss it between testing its condition and
        // going to sleep.
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
    // The worker finishes the batch in hand but takes no new one, so calls still queued are
    // answered here. After the join nothing else takes from the queue.
    for (auto& call : queue_) call->reply.set_value(LaneReply{false, {}, "the store is closing", RedisLink::Fresh});
}

LaneReply RedisLane::Exchange(std::vector<RedisCommand> commands) {
    if (commands.empty()) return LaneReply{true, {}, {}, RedisLink::Reused};
    auto call = std::make_shared<Call>();
    call->commands = std::move(commands);
    // The future is fetched before the call moves into the queue, after which this function no
    // longer holds it.
    auto answer = call->reply.get_future();
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return LaneReply{false, {}, "the store is closing", RedisLink::Fresh};
        queue_.push_back(std::move(call));
    }
    wake_.notify_one();
    return answer.get();
}

std::size_t RedisLane::Load() const {
    std::lock_guard lock(mutex_);
    return queue_.size() + inFlight_;
}

void RedisLane::Run() {
    std::vector<std::shared_ptr<Call>> batch;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            // The previous batch has been answered by now, so Load stops counting it.
            inFlight_ = 0;
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            std::size_t commands = 0;
            // The first call is taken whatever its size, or one with 1000 commands would never
            // leave the queue. After that only whole calls that fit are added: of three with 200
            // commands each, two go (400) and the third waits, as 600 exceeds 512.
            while (!queue_.empty() && (batch.empty() || commands + queue_.front()->commands.size() <= kBatchCommands)) {
                commands += queue_.front()->commands.size();
                batch.push_back(std::move(queue_.front()));
                queue_.pop_front();
            }
            inFlight_ = batch.size();
        }
        Answer(batch);
        batch.clear();
    }
}

void RedisLane::Answer(std::vector<std::shared_ptr<Call>>& batch) {
    auto failAll = [&](const std::string& error, RedisLink link) {
        for (auto& call : batch) call->reply.set_value(LaneReply{false, {}, error, link});
    };
    RedisLink link = RedisLink::Reused;
    if (!connection_) {
        std::string error;
        connection_ = RedisConnection::Connect(settings_, error);
        if (!connection_) return failAll(error, RedisLink::Fresh);
        link = RedisLink::Fresh;
    }
    std::vector<RedisCommand> all;
    for (auto& call : batch) {
        // Moves the strings out but leaves each call's vector at its old length, which the loop
        // below uses to hand out the replies.
        for (auto& command : call->commands) all.push_back(std::move(command));
    }
    std::vector<RedisReplyPtr> replies;
    std::string error;
    // Once an exchange fails, the replies cannot be trusted to line up with the calls, so even
    // calls whose replies came in are failed.
    if (!connection_->Pipeline(all, replies, error) || connection_->Broken()) {
        connection_.reset();
        return failAll(error, link);
    }
    std::size_t next = 0;
    for (auto& call : batch) {
        LaneReply answer{true, {}, {}, link};
        for (std::size_t i = 0; i < call->commands.size(); ++i) answer.replies.push_back(std::move(replies[next++]));
        call->reply.set_value(std::move(answer));
    }
}

}  // namespace tess::scores

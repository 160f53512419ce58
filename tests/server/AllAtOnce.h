#pragma once
// Runs `body(client)` for clients 0 to count-1, each on a thread of its own, released together once all
// have started (so their requests overlap), and returns when every one has finished.
#include <atomic>
#include <functional>
#include <thread>
#include <vector>

namespace tess::scores::testing {

inline void AllAtOnce(int count, const std::function<void(int)>& body) {
    std::atomic<int> ready = 0;
    std::vector<std::thread> threads;
    for (int c = 0; c < count; ++c) {
        threads.emplace_back([&, c] {
            ready.fetch_add(1);
            while (ready.load() < count) std::this_thread::yield();
            body(c);
        });
    }
    for (auto& t : threads) t.join();
}

}  // namespace tess::scores::testing

#pragma once
// A list of handlers for one ad-service event. Handlers are added and removed by id, so a client can
// take back exactly what it registered; raising copies the list first, so a handler may add or remove
// handlers, and an exception from one handler is logged and the rest still run.
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace tess::ads {

template <class... Args>
class AdEvent {
public:
    using Handler = std::function<void(Args...)>;
    using Id = uint64_t;

    Id Add(Handler h) {
        if (!h) return 0;
        const Id id = ++lastId_;
        handlers_.emplace_back(id, std::move(h));
        return id;
    }
    void Remove(Id id) {
        std::erase_if(handlers_, [id](const auto& e) { return e.first == id; });
    }
    size_t Count() const { return handlers_.size(); }

    void Raise(Args... args) const {
        const auto copy = handlers_;
        for (const auto& [id, h] : copy) {
            try {
                h(args...);
            } catch (const std::exception& e) {
                Log::Error(std::string("ad event handler failed: ") + e.what());
            } catch (...) {
                Log::Error("ad event handler failed with an unknown exception");
            }
        }
    }

private:
    std::vector<std::pair<Id, Handler>> handlers_;
    Id lastId_ = 0;
};

}  // namespace tess::ads

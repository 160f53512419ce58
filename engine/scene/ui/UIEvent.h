#pragma once
// A list of listeners for a widget event (a click, a changed value). Invoking copies the list first, so
// a listener may add or remove listeners; an exception from one listener is logged and the rest still run.
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace tess {

template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    void AddListener(Listener f) {
        if (f) listeners_.push_back(std::move(f));
    }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t ListenerCount() const { return listeners_.size(); }

    void Invoke(Args... args) const {
        const std::vector<Listener> copy = listeners_;
        for (const Listener& f : copy) {
            try {
                f(args...);
            } catch (const std::exception& e) {
                Log::Error(std::string("UI event handler failed: ") + e.what());
            } catch (...) {
                Log::Error("UI event handler failed with an unknown exception");
            }
        }
    }

private:
    std::vector<Listener> listeners_;
};

}  // namespace tess

/*
 * Answers requests from a table of URL prefixes without any network. Get picks the response at
 * once, but the callback waits for DeliverCompleted.
 */
#include "engine/net/FakeHttpClient.h"

namespace tess {

void FakeHttpClient::Respond(std::string urlPrefix, HttpResponse response) {
    // Scripting the same prefix again replaces its response, though requests already pending keep
    // the one they got.
    script_[std::move(urlPrefix)] = std::move(response);
}

void FakeHttpClient::Get(const std::string& url, Callback done) {
    requests_.push_back(url);
    const HttpResponse* best = nullptr;
    size_t bestLength = 0;
    for (const auto& [prefix, response] : script_) {
        if (url.rfind(prefix, 0) == 0 && (!best || prefix.size() > bestLength)) {
            best = &response;
            bestLength = prefix.size();
        }
    }
    HttpResponse response = best ? *best : HttpResponse{0, "", "connection refused"};
    pending_.push_back({url, std::move(response), std::move(done)});
}

void FakeHttpClient::DeliverCompleted() {
    std::deque<Transfer> ready;
    // A request made inside a callback lands in the emptied queue and waits for the next call.
    ready.swap(pending_);
    for (auto& t : ready) {
        Record(t.url, t.response.status);
        if (t.done) t.done(t.response);
    }
}

}  // namespace tess

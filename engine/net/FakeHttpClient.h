#pragma once
// A scripted HttpClient for tests: answers by URL prefix, completes on the next DeliverCompleted.
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/net/HttpClient.h"

namespace tess {

class FakeHttpClient : public HttpClient {
public:
    // The longest matching prefix answers; an unmatched URL fails with "connection refused", status 0.
    void Respond(std::string urlPrefix, HttpResponse response);

    void Get(const std::string& url, Callback done) override;
    void DeliverCompleted() override;
    size_t InFlight() const override { return pending_.size(); }

    const std::vector<std::string>& Requests() const { return requests_; }  // every URL asked for

private:
    struct Transfer {
        std::string url;
        HttpResponse response;
        Callback done;
    };

    std::map<std::string, HttpResponse> script_;
    std::vector<std::string> requests_;
    std::deque<Transfer> pending_;
};

}  // namespace tess

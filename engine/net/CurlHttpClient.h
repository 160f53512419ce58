#pragma once
// HttpClient over libcurl: one worker thread drives every transfer; the worker only queues results, and
// DeliverCompleted runs the callbacks on the calling (main) thread. Destroying the client abandons the
// transfers still running; their callbacks never run.
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>

#include "engine/net/HttpClient.h"

namespace tess {

class CurlHttpClient : public HttpClient {
public:
    explicit CurlHttpClient(HttpLimits limits = {});
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    void Get(const std::string& url, Callback done) override;
    void DeliverCompleted() override;
    size_t InFlight() const override { return callbacks_.size(); }

private:
    struct Request {
        std::uint64_t id;
        std::string url;
    };
    struct Result {
        std::uint64_t id;
        std::string url;
        HttpResponse response;
    };
    struct Worker;  // lives on the worker thread

    void Run();
    void Finish(Result result);

    const HttpLimits limits_;
    void* multi_ = nullptr;  // CURLM*, driven by the worker; only woken from other threads

    std::mutex mutex_;  // guards the three members below
    std::deque<Request> requests_;
    std::deque<Result> results_;
    bool stopping_ = false;

    // Main thread only: callbacks stay here so the worker never copies or destroys them.
    std::unordered_map<std::uint64_t, Callback> callbacks_;
    std::uint64_t nextId_ = 1;

    std::thread thread_;
};

}  // namespace tess

#pragma once
// Asynchronous HTTP GET. Transfers run elsewhere; their callbacks run on the main thread, inside
// DeliverCompleted, once per frame after the timed calls.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tess {

struct HttpResponse {
    int status = 0;  // 0 when no HTTP answer arrived
    std::string body;
    std::string error;  // empty on success
    bool ok() const { return error.empty(); }
};

struct HttpLimits {
    long connectTimeoutMs = 5000;
    long totalTimeoutMs = 15000;
    size_t maxBody = 1 << 20;
    long maxRedirects = 3;
};

class HttpClient {
public:
    virtual ~HttpClient() = default;
    using Callback = std::function<void(const HttpResponse&)>;

    virtual void Get(const std::string& url, Callback done) = 0;
    // Main thread, once per frame: runs the callbacks of finished transfers in completion order. A
    // transfer started from a callback completes in a later call.
    virtual void DeliverCompleted() = 0;
    // Transfers asked for whose callbacks have not run yet.
    virtual size_t InFlight() const = 0;

    // (url, status) of the transfers delivered since the last call, for the runner's dumps.
    std::vector<std::pair<std::string, int>> TakeRequestLog();

protected:
    void Record(const std::string& url, int status);

private:
    std::vector<std::pair<std::string, int>> requestLog_;
};

// RFC 3986: unreserved characters kept, every other byte as %XX (upper-case hex).
std::string PercentEncode(std::string_view value);
// "a=1&b=2": keys and values encoded, order kept.
std::string BuildQuery(const std::vector<std::pair<std::string, std::string>>& kv);

}  // namespace tess

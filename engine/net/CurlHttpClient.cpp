/*
 * Runs HTTP GETs through libcurl's multi interface on one worker thread. Get stores the callback
 * under a fresh id, queues the request and wakes the worker; Run starts a Transfer for it, and
 * when libcurl reports the end, Outcome builds the response and Finish queues it. DeliverCompleted
 * then matches results to callbacks by id on the calling thread. The mutex covers only the two
 * queues and the stop flag, so Get and DeliverCompleted must be called from the same thread.
 */
#include "engine/net/CurlHttpClient.h"

#include <curl/curl.h>
#include <exception>
#include <map>
#include <vector>

#include "engine/core/Log.h"

namespace tess {
namespace {

std::once_flag curlInitOnce;
// Written only inside call_once, so any thread that has returned from InitCurlOnce sees the final
// value.
bool curlReady = false;

void InitCurlOnce() {
    std::call_once(curlInitOnce, [] {
        CURLcode rc = curl_global_init(CURL_GLOBAL_DEFAULT);
        curlReady = rc == CURLE_OK;
        if (!curlReady) Log::Error(std::string("libcurl could not start: ") + curl_easy_strerror(rc));
    });
}

struct EasyDeleter {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};

// One running transfer; its address is handed to libcurl as the write target.
struct Transfer {
    std::uint64_t id = 0;
    std::string url;
    std::unique_ptr<CURL, EasyDeleter> easy;
    std::string body;
    size_t maxBody = 0;
    bool tooLarge = false;
    char errorText[CURL_ERROR_SIZE] = {};
};

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    // The body never grows past maxBody, so the subtraction cannot wrap, whereas adding the sizes
    // could. With a cap of 100 and 90 bytes held, a chunk of 10 fits and one of 11 is refused.
    if (n > t->maxBody - t->body.size()) {
        t->tooLarge = true;
        return 0;  // aborts the transfer with CURLE_WRITE_ERROR
    }
    t->body.append(data, n);
    return n;
}

// Hands libcurl the addresses of t and its error buffer, so the Transfer must stay in place until
// its handle is done; Run keeps it behind a unique_ptr for that. One failed option makes the whole
// result false, so a transfer is not started without, say, its protocol limits.
bool Configure(Transfer& t, const HttpLimits& limits) {
    CURL* e = t.easy.get();
    bool ok = true;
    auto set = [&ok](CURLcode rc) { ok = ok && rc == CURLE_OK; };
    set(curl_easy_setopt(e, CURLOPT_URL, t.url.c_str()));
    set(curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L));
    set(curl_easy_setopt(e, CURLOPT_HTTPGET, 1L));
    set(curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs));
    set(curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, limits.totalTimeoutMs));
    set(curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, limits.maxRedirects > 0 ? 1L : 0L));
    set(curl_easy_setopt(e, CURLOPT_MAXREDIRS, limits.maxRedirects));
#if LIBCURL_VERSION_NUM >= 0x075500
    set(curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https"));
    set(curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https"));
#else
    set(curl_easy_setopt(e, CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS)));
    set(curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS)));
#endif
    set(curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L));
    set(curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L));
    // A declared length over the cap fails before the body is fetched; the write callback catches the rest.
    set(curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBody)));
    set(curl_easy_setopt(e, CURLOPT_USERAGENT, "Tessaroo/0.1"));
    set(curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &WriteBody));
    set(curl_easy_setopt(e, CURLOPT_WRITEDATA, &t));
    set(curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorText));
    set(curl_easy_setopt(e, CURLOPT_PRIVATE, &t));
    return ok;
}

HttpResponse Outcome(Transfer& t, CURLcode rc) {
    HttpResponse r;
    long status = 0;
    curl_easy_getinfo(t.easy.get(), CURLINFO_RESPONSE_CODE, &status);
    r.status = static_cast<int>(status);
    // Tested before the general error case because a refused chunk arrives as a plain write error,
    // which would hide the real reason.
    if (t.tooLarge || rc == CURLE_FILESIZE_EXCEEDED) {
        r.error = "response too large";
        return r;
    }
    if (rc != CURLE_OK) {
        // The buffer holds libcurl's more detailed message when it wrote one; otherwise the
        // generic text for the code is used.
        r.error = t.errorText[0] ? t.errorText : curl_easy_strerror(rc);
        return r;
    }
    r.body = std::move(t.body);
    // An HTTP error keeps its body: a 404 gives status 404, the page's content and the error "HTTP
    // 404".
    if (r.status >= 400) r.error = "HTTP " + std::to_string(r.status);
    return r;
}

}  // namespace

CurlHttpClient::CurlHttpClient(HttpLimits limits) : limits_(limits) {
    InitCurlOnce();
    if (curlReady) multi_ = curl_multi_init();
    if (!multi_) {
        Log::Error("HTTP client unavailable: libcurl did not start");
        return;
    }
    // A few connections per host, reused: more transfers queue instead of opening a socket each.
    curl_multi_setopt(static_cast<CURLM*>(multi_), CURLMOPT_MAX_HOST_CONNECTIONS, 4L);
    // Started last, once multi_ is set, because Run reads it without a lock.
    thread_ = std::thread([this] { Run(); });
}

CurlHttpClient::~CurlHttpClient() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    // Cuts short the worker's poll, which could otherwise delay the join by up to a second. The
    // join must come before the cleanup, as the worker uses the multi handle until it exits.
    if (multi_) curl_multi_wakeup(static_cast<CURLM*>(multi_));
    if (thread_.joinable()) thread_.join();
    if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void CurlHttpClient::Get(const std::string& url, Callback done) {
    const std::uint64_t id = nextId_++;
    callbacks_[id] = std::move(done);
    if (!multi_) {
        // The failure is queued like any other result, so the callback still runs from
        // DeliverCompleted and not inside Get.
        Finish({id, url, HttpResponse{0, "", "HTTP client unavailable"}});
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        requests_.push_back({id, url});
    }
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

void CurlHttpClient::Finish(Result result) {
    std::lock_guard<std::mutex> lock(mutex_);
    results_.push_back(std::move(result));
}

void CurlHttpClient::DeliverCompleted() {
    std::deque<Result> ready;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Taking the whole queue at once lets callbacks run without the lock; a callback that
        // calls Get would otherwise block on the mutex this thread already holds. Results that
        // arrive meanwhile wait for the next call.
        ready.swap(results_);
    }
    for (auto& r : ready) {
        auto it = callbacks_.find(r.id);
        if (it == callbacks_.end()) continue;
        // The callback is moved out and its entry erased before it runs, because it may call Get,
        // whose insertion can rehash the map and invalidate the iterator. InFlight no longer
        // counts this request by then.
        Callback done = std::move(it->second);
        callbacks_.erase(it);
        Record(r.url, r.response.status);
        if (!done) continue;
        // One failing callback must not swallow the others' results.
        try {
            done(r.response);
        } catch (const std::exception& e) {
            Log::Error("HTTP callback for " + r.url + " threw: " + e.what());
        }
    }
}

void CurlHttpClient::Run() {
    CURLM* multi = static_cast<CURLM*>(multi_);
    std::map<CURL*, std::unique_ptr<Transfer>> running;
    for (;;) {
        std::deque<Request> fresh;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Requests still waiting in the queue are dropped here along with the running
            // transfers.
            if (stopping_) break;
            fresh.swap(requests_);
        }
        for (auto& req : fresh) {
            auto t = std::make_unique<Transfer>();
            t->id = req.id;
            t->url = std::move(req.url);
            t->maxBody = limits_.maxBody;
            t->easy.reset(curl_easy_init());
            if (!t->easy || !Configure(*t, limits_) || curl_multi_add_handle(multi, t->easy.get()) != CURLM_OK) {
                // This Transfer has not entered the running map, so it is freed at the end of this
                // iteration; the caller still gets a result with status 0.
                Finish({t->id, t->url, HttpResponse{0, "", "could not start the transfer"}});
                continue;
            }
            // Read before the move, since t is null once its ownership passes to the map.
            CURL* key = t->easy.get();
            running.emplace(key, std::move(t));
        }

        int stillRunning = 0;
        curl_multi_perform(multi, &stillRunning);
        int queued = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
            if (msg->msg != CURLMSG_DONE) continue;
            auto it = running.find(msg->easy_handle);
            if (it == running.end()) continue;
            Transfer& t = *it->second;
            // The result code is taken before the handle is removed, because removal invalidates
            // the message libcurl returned.
            HttpResponse response = Outcome(t, msg->data.result);
            curl_multi_remove_handle(multi, t.easy.get());
            Finish({t.id, std::move(t.url), std::move(response)});
            // Frees the Transfer and its easy handle, so it must follow both the removal from the
            // multi handle and the last use of t.
            running.erase(it);
        }
        // Sleeps until there is socket activity, a libcurl timeout, a wakeup or one second has
        // passed. A wakeup sent just before the poll starts still ends it at once, so a request
        // queued in that gap is not left waiting.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    // Abandoned transfers: no result is queued for them.
    for (auto& [easy, t] : running) curl_multi_remove_handle(multi, easy);
}

}  // namespace tess

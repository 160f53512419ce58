// A chunked request body (DecodeChunked): arbitrary bytes decoded at once and resumed piece by piece
// must agree (same body, same refusal, same bytes taken); a decoded body stays within the limit, and
// encoded again as one chunk it decodes to itself.
#include "fuzz/FuzzSupport.h"
#include "src/http/RequestParser.h"

namespace {

using tess::fuzz::Require;
using namespace tess::scores::http;

const Limits kLimits{48, 96, 6, 64};

struct Decoded {
    std::optional<Refusal> refusal;
    ChunkedProgress progress;
};

Decoded AtOnce(std::string_view bytes) {
    Decoded d;
    d.refusal = DecodeChunked(bytes, d.progress, kLimits);
    return d;
}

// The same bytes arriving in pieces: each call sees everything so far.
Decoded Resumed(std::string_view bytes) {
    Decoded d;
    std::size_t seen = 0;
    std::uint32_t state = static_cast<std::uint32_t>(bytes.size()) * 40503u + 7u;
    while (seen < bytes.size()) {
        state = state * 1103515245u + 12345u;
        seen = std::min(bytes.size(), seen + 1 + (state >> 16) % 9);
        d.refusal = DecodeChunked(bytes.substr(0, seen), d.progress, kLimits);
        if (d.refusal || d.progress.phase == ChunkedProgress::Phase::Done) break;
    }
    return d;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto bytes = tess::fuzz::Bytes(data, size);
    const auto once = AtOnce(bytes);
    const auto resumed = Resumed(bytes);
    const bool done = once.progress.phase == ChunkedProgress::Phase::Done;
    Require(once.refusal.has_value() == resumed.refusal.has_value() &&
                (!once.refusal || once.refusal->status == resumed.refusal->status),
            "the same refusal at once and resumed");
    Require(once.refusal || done == (resumed.progress.phase == ChunkedProgress::Phase::Done),
            "done at once exactly when done resumed");
    if (once.refusal) {
        const int status = once.refusal->status;
        Require(status == 400 || status == 413 || status == 431, "a refusal the reader answers with");
        return 0;
    }
    Require(once.progress.body.size() <= kLimits.maxBodyBytes, "a body within the limit");
    if (!done) return 0;
    Require(resumed.progress.body == once.progress.body && resumed.progress.offset == once.progress.offset,
            "the same body and length at once and resumed");
    Require(once.progress.offset <= bytes.size(), "no more taken than given");

    const std::string& body = once.progress.body;
    char line[32];
    std::snprintf(line, sizeof line, "%zx\r\n", body.size());
    const std::string again = (body.empty() ? std::string() : line + body + "\r\n") + "0\r\n\r\n";
    const auto reencoded = AtOnce(again);
    Require(!reencoded.refusal && reencoded.progress.phase == ChunkedProgress::Phase::Done &&
                reencoded.progress.body == body && reencoded.progress.offset == again.size(),
            "a body encoded again as one chunk decodes to itself");
    return 0;
}

// The score server's HTTP request reader: arbitrary bytes as they would come off one connection.
// Read in one buffer (ParseRequest, request after request) and fed to a RequestReader in pieces whose
// sizes follow from the input, they must give the same requests and the same refusal; every request
// must hold the limits; re-sent in its plainest form it must read back the same; its target must split
// and its query decode without breaking either's rules. Small limits, so that the edges are in reach.
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "src/http/RequestParser.h"
#include "src/http/Url.h"

namespace {

using tess::fuzz::Require;
using namespace tess::scores::http;

// The same limits go to ParseRequest, to RequestReader and to the checks in CheckRequest. With
// different ones, an input near an edge could be refused by one reader and accepted by the other.
const Limits kLimits{48, 96, 6, 64};

// The request is meaningful only when status is Complete, and refusal is an HTTP status only when
// it is Refused, otherwise 0. NeedMore is never stored, so an unfinished request at the end of the
// input leaves no outcome in either list.
struct Outcome {
    RequestReader::Status status;
    Request request;
    int refusal = 0;
};

// Headers are compared by index, so a different order or a lost repeat counts as a difference.
// Their number is compared first, which keeps b.headers[i] in range.
bool SameRequest(const Request& a, const Request& b) {
    if (a.method != b.method || a.target != b.target || a.minorVersion != b.minorVersion || a.framing != b.framing ||
        a.contentLength != b.contentLength || a.keepAlive != b.keepAlive || a.expectsContinue != b.expectsContinue ||
        a.body != b.body || a.headers.size() != b.headers.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.headers.size(); ++i) {
        if (a.headers[i].name != b.headers[i].name || a.headers[i].value != b.headers[i].value) return false;
    }
    return true;
}

bool SameOutcomes(const std::vector<Outcome>& a, const std::vector<Outcome>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].status != b[i].status || a[i].refusal != b[i].refusal) return false;
        // A refused outcome's request is not compared: InOneBuffer stores whatever ParseRequest
        // returned, InPieces an empty one.
        if (a[i].status == RequestReader::Status::Complete && !SameRequest(a[i].request, b[i].request)) return false;
    }
    return true;
}

std::vector<Outcome> InOneBuffer(std::string_view bytes) {
    std::vector<Outcome> outcomes;
    while (true) {
        auto result = ParseRequest(bytes, kLimits);
        if (result.status == RequestReader::Status::NeedMore) break;
        const bool refused = result.status == RequestReader::Status::Refused;
        outcomes.push_back({result.status, std::move(result.request), refused ? result.refusal.status : 0});
        if (refused) break;
        // Without progress the loop would never end, and remove_prefix is undefined for more bytes
        // than the view holds.
        Require(result.consumed > 0 && result.consumed <= bytes.size(), "a request takes some of the bytes, no more");
        bytes.remove_prefix(result.consumed);
    }
    return outcomes;
}

std::vector<Outcome> InPieces(std::string_view bytes) {
    std::vector<Outcome> outcomes;
    RequestReader reader(kLimits);
    // The seed comes from the input's length and first byte alone, in wrapping 32-bit arithmetic,
    // so a failing input is cut the same way each time it is run.
    std::uint32_t state = static_cast<std::uint32_t>(bytes.size()) * 2654435761u +
                          (bytes.empty() ? 0u : static_cast<unsigned char>(bytes[0]));
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        state = state * 1103515245u + 12345u;
        // Pieces are 1 to 23 bytes long: if the upper half of state is 50, 50 % 23 is 4 and the
        // piece is 5 bytes. The upper bits are used because the low bits of such a generator
        // repeat after a short cycle.
        const std::size_t piece = 1 + (state >> 16) % 23;
        auto status = reader.Feed(bytes.substr(pos, piece));
        pos += piece;
        // One piece can end a request and hold further whole ones, so the reader is drained before
        // the next Feed. Each request is taken out before Advance moves on to the next.
        while (status == RequestReader::Status::Complete) {
            outcomes.push_back({status, reader.TakeRequest(), 0});
            status = reader.Advance();
        }
        // The refusal may come from Feed or from Advance. Reading stops here as it does in
        // InOneBuffer, so a refusal is the last outcome in both lists.
        if (status == RequestReader::Status::Refused) {
            outcomes.push_back({status, {}, reader.refusal().status});
            break;
        }
    }
    return outcomes;
}

// The request in its plainest form: single spaces, "name:value" fields, a body as one chunk when chunked.
std::string Plain(const Request& request) {
    std::string out =
        request.method + " " + request.target + " HTTP/1." + std::to_string(request.minorVersion) + "\r\n";
    // No framing field is added here: the Content-Length or Transfer-Encoding that the reader
    // needs has to be among the kept headers.
    for (const auto& header : request.headers) out += header.name + ":" + header.value + "\r\n";
    out += "\r\n";
    if (request.framing == BodyFraming::Chunked) {
        char size[32];
        std::snprintf(size, sizeof size, "%zx\r\n", request.body.size());
        // An empty body gets no chunk of its own, because a chunk of size 0 is what ends the body.
        // A 26-byte body is sent as "1a", its bytes, then "0".
        if (!request.body.empty()) out += size + request.body + "\r\n";
        out += "0\r\n\r\n";
    } else {
        out += request.body;
    }
    return out;
}

void CheckRequest(const Request& request) {
    Require(!request.method.empty() && !request.target.empty() && request.target.size() <= kLimits.maxTargetBytes,
            "a method and a target within the limit");
    Require(request.minorVersion == 0 || request.minorVersion == 1, "HTTP/1.0 or 1.1");
    Require(request.headers.size() <= kLimits.maxHeaderCount, "no more fields than the limit");
    Require(request.body.size() <= kLimits.maxBodyBytes, "no larger a body than the limit");
    Require(request.framing != BodyFraming::Length || request.body.size() == request.contentLength,
            "a body of its Content-Length");
    Require(request.framing != BodyFraming::None || request.body.empty(), "no body without framing");
    for (const auto& header : request.headers) {
        Require(!header.name.empty() && header.value.find_first_of("\r\n") == std::string::npos,
                "fields hold no line ends");
        for (char c : header.name) Require(!(c >= 'A' && c <= 'Z'), "field names in lower case");
    }

    const std::string plain = Plain(request);
    const auto again = ParseRequest(plain, kLimits);
    // Comparing consumed with the full size also catches a reader that stops early and would take
    // the rest for another request.
    Require(again.status == RequestReader::Status::Complete && again.consumed == plain.size(),
            "a request re-sent plainly reads back whole");
    Require(SameRequest(again.request, request), "a request re-sent plainly reads back the same");

    // A target that does not split, or a query that does not decode, is an allowed result and not
    // a failure; only what is accepted is checked.
    const auto target = SplitTarget(request.target);
    if (!target) return;
    Require(!target->path.empty() && target->path.front() == '/', "a decoded path starts with '/'");
    // The path takes at least its '/', so the query is strictly shorter: "/a?b=1" has 6 bytes and
    // its query 3.
    Require(target->query.size() < request.target.size(), "the query is part of the target");
    if (const auto query = ParseQuery(target->query)) {
        for (const auto& [key, value] : *query) {
            // An escape such as %41 shrinks from three bytes to one, so "a=%41" gives a key and a
            // value of 2 bytes together out of 5.
            Require(key.size() + value.size() <= target->query.size(), "decoding never lengthens a parameter");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto bytes = tess::fuzz::Bytes(data, size);
    const auto whole = InOneBuffer(bytes);
    // Once both lists are known to be equal, checking the requests of one of them covers the
    // other.
    Require(SameOutcomes(whole, InPieces(bytes)), "the same requests in one buffer and in pieces");
    for (const auto& outcome : whole) {
        if (outcome.status == RequestReader::Status::Complete)
            CheckRequest(outcome.request);
        else
            Require(outcome.refusal == 400 || outcome.refusal == 413 || outcome.refusal == 414 ||
                        outcome.refusal == 431 || outcome.refusal == 501 || outcome.refusal == 505,
                    "a refusal with a status the server answers with");
    }
    return 0;
}

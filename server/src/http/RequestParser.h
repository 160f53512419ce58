#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "HttpRequest.h"

namespace tess::scores::http {

// The pieces below are pure functions of the bytes (and, for a chunked body, of where the last call
// stopped), so they can be tested and fuzzed without a socket. RequestReader strings them together for
// a connection; ParseRequest does the same for one buffer.

// Where the head (request line and header fields) ends in `bytes`: the offset just past the blank
// line. nullopt while it has not all arrived; a Refusal as soon as what has arrived is too long (414
// for the request line, 431 for the header block) or is not a request line at all. Up to four empty
// lines before the request line are skipped, as a client may send one after a body.
using HeadEnd = std::variant<std::nullopt_t, std::size_t, Refusal>;
HeadEnd FindHeadEnd(std::string_view bytes, const Limits& limits);

// Parses a complete head (as delimited by FindHeadEnd, empty lines before it included) and checks the
// framing: one Content-Length or none, Transfer-Encoding only as "chunked" and never beside a length,
// a Host on HTTP/1.1, and the limits.
std::variant<Request, Refusal> ParseRequestHead(std::string_view head, const Limits& limits);

// Where a chunked body stands after the bytes seen so far.
struct ChunkedProgress {
    enum class Phase { Size, Data, DataEnd, Trailer, Done };
    Phase phase = Phase::Size;
    std::size_t offset = 0;  // bytes of the body's input consumed
    std::size_t chunkLeft = 0;
    std::size_t trailerBytes = 0;
    std::string body;  // decoded so far
};

// Decodes `bytes` (the body's input from its first chunk on; later calls pass the same bytes with more
// appended) from `progress` on. Done when the last chunk and trailers are in; nullopt when more is
// needed; a Refusal when the body is malformed (400), decodes to more than the limit or carries too
// much framing (413), or has too large a trailer (431).
std::optional<Refusal> DecodeChunked(std::string_view bytes, ChunkedProgress& progress, const Limits& limits);

// One request read off a connection, bytes as they come. Pipelined bytes after a request stay for the
// next one.
class RequestReader {
public:
    enum class Status { NeedMore, Complete, Refused };

    explicit RequestReader(Limits limits = {}) : limits_(limits) {}

    Status Feed(std::string_view bytes);
    // Reads on from what is already buffered (after TakeRequest, for a pipelined request).
    Status Advance();

    // Some bytes of the next request have arrived.
    bool Started() const { return !buffer_.empty(); }
    // The head is in and a body is awaited.
    bool ReadingBody() const { return head_.has_value(); }
    // The client waits for "100 Continue" before sending its body; true once per request.
    bool TakeContinueWish();

    // The head once it is in (also when the body was refused), else null.
    const Request* Head() const { return head_ ? &*head_ : nullptr; }

    // After Complete: the request; its bytes are dropped and the reader starts on the next.
    Request TakeRequest();
    const Refusal& refusal() const { return refusal_; }
    std::size_t Buffered() const { return buffer_.size(); }

private:
    Status Refuse(Refusal refusal);

    Limits limits_;
    std::string buffer_;
    std::optional<Request> head_;  // parsed head while the body is read
    std::size_t headBytes_ = 0;
    ChunkedProgress chunked_;
    bool continueOffered_ = false;
    bool complete_ = false;
    bool refused_ = false;
    std::size_t consumed_ = 0;
    Refusal refusal_;
};

// A whole request from one buffer, as RequestReader would read it.
struct ParseResult {
    RequestReader::Status status = RequestReader::Status::NeedMore;
    Request request;           // when Complete
    std::size_t consumed = 0;  // bytes of `bytes` it took, when Complete
    Refusal refusal;           // when Refused
};
ParseResult ParseRequest(std::string_view bytes, const Limits& limits = {});

}  // namespace tess::scores::http

/*
 * Turns the raw bytes of an HTTP/1.x connection into requests, or into a refusal with a status
 * code and a reason. RequestReader collects bytes in one buffer and drives the rest: FindHeadEnd
 * delimits the head, ParseRequestHead turns it into a Request and settles the body's framing, and
 * the body is then cut by length or decoded by DecodeChunked. Every size check is written to give
 * the same verdict however the bytes were split on arrival. A refusal is final for its reader,
 * while after a completed request TakeRequest must be called before the next one can be read.
 */
#include "RequestParser.h"

#include <algorithm>
#include <cctype>

namespace tess::scores::http {

namespace {

constexpr std::size_t kMaxMethodBytes = 32;
// A fifth empty line is not skipped; it reaches CheckHeadSoFar as the request line and is refused
// with 400.
constexpr std::size_t kMaxLeadingEmptyLines = 4;
constexpr std::size_t kMaxChunkLineBytes = 256;
constexpr std::string_view kCrlf = "\r\n";

bool IsTokenChar(char c) {
    // The cast matters: char may be signed, and std::isalnum is undefined for negative values
    // other than EOF.
    if (std::isalnum(static_cast<unsigned char>(c))) return true;
    return std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

// Empty text is not a token, so a header line starting with a colon and a request line starting
// with a space are both refused.
bool IsToken(std::string_view text) { return !text.empty() && std::all_of(text.begin(), text.end(), IsTokenChar); }

// Field values may hold any byte but the controls (a tab is whitespace).
bool IsFieldValue(std::string_view text) {
    return std::none_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes from 0x80 up pass. CR and LF do not, so a CR left alone inside a header line is
        // caught here.
        return (byte < 0x20 && c != '\t') || byte == 0x7F;
    });
}

std::string_view TrimWhitespace(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Only `text` is lowered, so `prefix` must already be in lower case; HasToken asks the same of its
// token.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && Lower(text.substr(0, prefix.size())) == prefix;
}

Refusal Refuse(int status, std::string reason) { return Refusal{status, std::move(reason)}; }

// A line whose end has not all arrived may end in the CR of its CRLF, which is not part of the line:
// counted, it would make a line of exactly the limit too long or not by how the bytes came.
std::string_view WithoutPendingCr(std::string_view unended) {
    return !unended.empty() && unended.back() == '\r' ? unended.substr(0, unended.size() - 1) : unended;
}

// The bytes of a line from `rest` on: up to its CRLF, or all that has come of it.
std::size_t LineBytes(std::string_view rest, std::size_t eol) {
    // "ab\r" with no end yet counts 2 bytes, the same as "ab\r\n" with its end found at 2.
    return eol == std::string_view::npos ? WithoutPendingCr(rest).size() : eol;
}

std::size_t SkipEmptyLines(std::string_view bytes) {
    std::size_t pos = 0;
    // `pos` moves only past a matched pair, so it never exceeds the size and substr cannot throw.
    // A lone CR at the end does not match and waits for its LF.
    for (std::size_t n = 0; n < kMaxLeadingEmptyLines && bytes.substr(pos, 2) == kCrlf; ++n) pos += 2;
    return pos;
}

std::size_t MaxRequestLineBytes(const Limits& limits) {
    // Longest method, space, longest target, space, version: with a target limit of 100 that is 32
    // + 1 + 100 + 1 + 8 = 142 bytes.
    return kMaxMethodBytes + 1 + limits.maxTargetBytes + 1 + std::string_view("HTTP/1.1").size();
}

// The request line so far (maybe without its end) already carries a target over the limit.
bool TargetTooLong(std::string_view line, const Limits& limits) {
    const auto space = line.find(' ');
    if (space == std::string_view::npos) return false;
    const auto target = line.substr(space + 1);
    // With no second space yet, find gives npos and everything after the first space counts as
    // target, so an endless target is refused before its line ends.
    return target.substr(0, target.find(' ')).size() > limits.maxTargetBytes;
}

std::variant<Header, Refusal> ParseFieldLine(std::string_view line) {
    // `line` must not be empty, as front() would be undefined; both callers handle the empty line
    // before calling.
    if (line.front() == ' ' || line.front() == '\t') return Refuse(400, "folded header line");
    const auto colon = line.find(':');
    if (colon == std::string_view::npos) return Refuse(400, "header line without a colon");
    const auto name = line.substr(0, colon);
    // Whitespace before the colon fails here too: "Host : x" gives the name "Host ", and a space
    // is not a token character.
    if (!IsToken(name)) return Refuse(400, "malformed header name");
    const auto value = TrimWhitespace(line.substr(colon + 1));
    if (!IsFieldValue(value)) return Refuse(400, "control character in a header");
    // The name is stored in lower case, which CheckFraming's comparisons and Request::Find rely
    // on; the value keeps its case.
    return Header{Lower(name), std::string(value)};
}

// "1.1" style version digits after "HTTP/"; 505 for another major version.
std::variant<int, Refusal> ParseVersion(std::string_view version) {
    // The size is tested first, so the indexing after it stays in range. The match is
    // case-sensitive: "http/1.1" is malformed (400), while "HTTP/2.0" is well shaped and gets 505.
    const bool shaped = version.size() == 8 && version.substr(0, 5) == "HTTP/" &&
                        std::isdigit(static_cast<unsigned char>(version[5])) && version[6] == '.' &&
                        std::isdigit(static_cast<unsigned char>(version[7]));
    if (!shaped) return Refuse(400, "malformed HTTP version");
    if (version[5] != '1') return Refuse(505, "HTTP version not supported");
    return std::min(version[7] - '0', 1);  // a later 1.x is served as 1.1
}

std::optional<Refusal> ParseRequestLine(std::string_view line, const Limits& limits, Request& request) {
    const auto first = line.find(' ');
    const auto second = first == std::string_view::npos ? first : line.find(' ', first + 1);
    // Exactly two spaces are required. In "GET /a HTTP/1.1" they are at 3 and 6, so the target is
    // the 2 bytes from 4. With fewer or more, an oversized target still gets 414, the same status
    // CheckHeadSoFar gives it.
    if (second == std::string_view::npos || line.find(' ', second + 1) != std::string_view::npos) {
        return TargetTooLong(line, limits) ? Refuse(414, "request target too long")
                                           : Refuse(400, "malformed request line");
    }
    const auto method = line.substr(0, first);
    const auto target = line.substr(first + 1, second - first - 1);
    if (method.size() > kMaxMethodBytes || !IsToken(method)) return Refuse(400, "malformed method");
    if (target.size() > limits.maxTargetBytes) return Refuse(414, "request target too long");
    const bool controls = std::any_of(target.begin(), target.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x21 || byte == 0x7F;
    });
    // Accepts "*", a path, or an absolute http or https URL. A bare "host:443" is refused with
    // 400.
    const bool shaped = target == "*" || (!target.empty() && target.front() == '/') ||
                        StartsWithNoCase(target, "http://") || StartsWithNoCase(target, "https://");
    if (controls || !shaped) return Refuse(400, "malformed request target");
    auto version = ParseVersion(line.substr(second + 1));
    if (auto* refusal = std::get_if<Refusal>(&version)) return std::move(*refusal);
    // The request is written only once the whole line has passed, so a refused line leaves it
    // untouched.
    request.method = std::string(method);
    request.target = std::string(target);
    request.minorVersion = std::get<int>(version);
    return std::nullopt;
}

// One Content-Length value: digits, or a list of equal digits ("5, 5"); saturates just over `cap`.
std::optional<std::size_t> ParseLength(std::string_view value, std::size_t cap) {
    std::optional<std::size_t> length;
    while (true) {
        const auto comma = value.find(',');
        const auto item = TrimWhitespace(value.substr(0, comma));
        // An empty item refuses the whole value, so "5," and "" are malformed, not zero.
        if (item.empty()) return std::nullopt;
        std::size_t n = 0;
        for (char c : item) {
            if (c < '0' || c > '9') return std::nullopt;
            // Clamping at each digit keeps a long number from wrapping round to a small one. With
            // a cap of 100, "250" goes 2, 25, then 101 instead of 250, and further digits leave it
            // at 101, which CheckFraming sees as over the limit.
            n = std::min(n * 10 + static_cast<std::size_t>(c - '0'), cap + 1);
        }
        if (length && *length != n) return std::nullopt;
        length = n;
        if (comma == std::string_view::npos) return length;
        value.remove_prefix(comma + 1);
    }
}

bool HasToken(std::string_view list, std::string_view token) {
    while (!list.empty()) {
        const auto comma = list.find(',');
        // Compares whole list items, so "close" is found in "keep-alive, Close" but not in
        // "closed".
        if (Lower(TrimWhitespace(list.substr(0, comma))) == token) return true;
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
    return false;
}

std::optional<Refusal> CheckFraming(const Limits& limits, Request& request) {
    std::optional<std::size_t> length;
    std::string codings;
    int hosts = 0;
    bool close = false;
    bool keepAlive = false;
    for (const auto& header : request.headers) {
        if (header.name == "content-length") {
            const auto parsed = ParseLength(header.value, limits.maxBodyBytes);
            // Repeated Content-Length headers are accepted only when they agree; two readings of
            // where the body ends would let bytes of one request be taken for the next.
            if (!parsed || (length && *length != *parsed))
                return Refuse(400, "conflicting or malformed Content-Length");
            length = parsed;
        } else if (header.name == "transfer-encoding") {
            // Repeated headers are joined as one list, so "chunked" sent twice becomes
            // "chunked,chunked" and is refused with 501 below.
            codings += (codings.empty() ? "" : ",") + header.value;
        } else if (header.name == "host") {
            ++hosts;
        } else if (header.name == "connection") {
            close = close || HasToken(header.value, "close");
            keepAlive = keepAlive || HasToken(header.value, "keep-alive");
        } else if (header.name == "expect") {
            request.expectsContinue = Lower(header.value) == "100-continue";
        }
    }
    if (!codings.empty()) {
        // The conflict is refused before the coding is looked at, so a length beside an
        // unsupported coding gives 400, not 501.
        if (length) return Refuse(400, "both Content-Length and Transfer-Encoding");
        if (request.minorVersion == 0) return Refuse(400, "Transfer-Encoding in an HTTP/1.0 request");
        if (Lower(TrimWhitespace(codings)) != "chunked") return Refuse(501, "transfer coding not supported");
        request.framing = BodyFraming::Chunked;
    } else if (length && *length > limits.maxBodyBytes) {
        // Refused from the declared length alone, before the body is waited for or buffered.
        return Refuse(413, "request body too large");
    } else if (length && *length > 0) {
        request.framing = BodyFraming::Length;
        request.contentLength = *length;
    }
    if (request.minorVersion == 1 && hosts == 0) return Refuse(400, "missing Host header");
    if (hosts > 1) return Refuse(400, "repeated Host header");
    // HTTP/1.1 stays open unless told to close; HTTP/1.0 closes unless asked to keep alive.
    // "close" wins when both are present.
    request.keepAlive = request.minorVersion == 1 ? !close : keepAlive && !close;
    return std::nullopt;
}

// The checks of FindHeadEnd but the one for lone LFs, on what has come so far.
HeadEnd CheckHeadSoFar(std::string_view bytes, const Limits& limits) {
    const std::size_t start = SkipEmptyLines(bytes);
    const auto lineEnd = bytes.find(kCrlf, start);
    // Only as much of the line as its limit allows is looked at, so that a long method and a long
    // target are told apart as they would be when the line comes in pieces.
    const auto line = bytes
                          .substr(start, LineBytes(bytes.substr(start),
                                                   lineEnd == std::string_view::npos ? lineEnd : lineEnd - start))
                          .substr(0, MaxRequestLineBytes(limits) + 1);
    // Tested before the total length, so a long target gets 414 and a line too long for another
    // reason, such as its method, gets 400. The cut above keeps one byte more than the limit so
    // that the next test can still see the excess.
    if (TargetTooLong(line, limits)) return Refuse(414, "request target too long");
    if (line.size() > MaxRequestLineBytes(limits)) return Refuse(400, "request line too long");
    if (lineEnd == std::string_view::npos) return std::nullopt;
    if (lineEnd == start) return Refuse(400, "empty request line");

    const std::size_t fieldsStart = lineEnd + 2;
    // The search starts at the request line's own CRLF, since that is the first half of the blank
    // line when there are no header fields.
    const auto blank = bytes.find("\r\n\r\n", lineEnd);
    // The field lines with their CRLFs; a CR that may begin the blank line is not counted yet.
    std::size_t fieldBytes = (blank == std::string_view::npos ? bytes.size() : blank + 2) - fieldsStart;
    // With `fieldBytes` above 0 there are at least the line's CRLF and one more byte after it, so
    // the subtraction of 3 cannot wrap.
    if (blank == std::string_view::npos && fieldBytes > 0 && bytes.substr(bytes.size() - 3) == "\r\n\r") --fieldBytes;
    if (fieldBytes > limits.maxHeaderBlockBytes) return Refuse(431, "request headers too large");
    if (blank == std::string_view::npos) return std::nullopt;
    return blank + 4;
}

}  // namespace

const std::string* Request::Find(std::string_view lowerName) const {
    for (const auto& header : headers) {
        if (header.name == lowerName) return &header.value;
    }
    return nullptr;
}

HeadEnd FindHeadEnd(std::string_view bytes, const Limits& limits) {
    // Lines end in CRLF; a lone LF is refused rather than read differently from a proxy in front.
    const auto blankAt = bytes.find("\r\n\r\n", SkipEmptyLines(bytes));
    // The scan stops at the blank line, because a body already in the buffer may hold lone LFs.
    const auto scanned = bytes.substr(0, blankAt == std::string_view::npos ? bytes.size() : blankAt);
    for (auto lf = scanned.find('\n'); lf != std::string_view::npos; lf = scanned.find('\n', lf + 1)) {
        if (lf > 0 && scanned[lf - 1] == '\r') continue;
        // What came before the LF is judged first: the refusal must not depend on how the bytes came in.
        auto before = CheckHeadSoFar(bytes.substr(0, lf), limits);
        if (auto* refusal = std::get_if<Refusal>(&before)) return std::move(*refusal);
        return Refuse(400, "line ending without CR");
    }
    return CheckHeadSoFar(bytes, limits);
}

std::variant<Request, Refusal> ParseRequestHead(std::string_view head, const Limits& limits) {
    const auto end = FindHeadEnd(head, limits);
    if (const auto* refusal = std::get_if<Refusal>(&end)) return *refusal;
    // The head must end exactly at its blank line, with nothing after it. This also guarantees
    // that each search for a CRLF below finds one and that the loop meets an empty line.
    if (!std::holds_alternative<std::size_t>(end) || std::get<std::size_t>(end) != head.size()) {
        return Refuse(400, "incomplete request head");
    }
    Request request;
    const std::size_t start = SkipEmptyLines(head);
    std::size_t lineEnd = head.find(kCrlf, start);
    if (auto refusal = ParseRequestLine(head.substr(start, lineEnd - start), limits, request))
        return std::move(*refusal);

    for (std::size_t pos = lineEnd + 2;; pos = lineEnd + 2) {
        lineEnd = head.find(kCrlf, pos);
        const auto line = head.substr(pos, lineEnd - pos);
        if (line.empty()) break;
        // Tested before the line is parsed and added: exactly `maxHeaderCount` fields are accepted
        // and the next one is refused.
        if (request.headers.size() == limits.maxHeaderCount) return Refuse(431, "too many request headers");
        auto field = ParseFieldLine(line);
        if (auto* refusal = std::get_if<Refusal>(&field)) return std::move(*refusal);
        request.headers.push_back(std::get<Header>(std::move(field)));
    }
    if (auto refusal = CheckFraming(limits, request)) return std::move(*refusal);
    return request;
}

std::optional<Refusal> DecodeChunked(std::string_view bytes, ChunkedProgress& p, const Limits& limits) {
    using Phase = ChunkedProgress::Phase;
    // Tiny chunks may not carry many times their payload in framing.
    const std::size_t maxInput = 4 * limits.maxBodyBytes + kMaxChunkLineBytes;
    while (p.phase != Phase::Done) {
        // One-byte chunks such as "1\r\nx\r\n" cost 6 input bytes per byte of body. With a body
        // limit of 1000, `maxInput` is 4256, so they are refused after 710 chunks (4260 bytes),
        // well before the decoded size reaches its limit.
        if (p.offset > maxInput) return Refuse(413, "request body too large");
        const auto rest = bytes.substr(p.offset);
        switch (p.phase) {
            case Phase::Size: {
                const auto eol = rest.find(kCrlf);
                // Checked before the end is known, so a size line that never ends cannot grow the
                // buffer without bound.
                if (LineBytes(rest, eol) > kMaxChunkLineBytes) return Refuse(400, "chunk size line too long");
                if (eol == std::string_view::npos) return std::nullopt;
                const auto line = rest.substr(0, eol);
                std::size_t digits = 0;
                std::size_t size = 0;
                for (; digits < line.size() && std::isxdigit(static_cast<unsigned char>(line[digits])); ++digits) {
                    const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(line[digits])));
                    // "1A" gives 1, then 1 * 16 + 10 = 26. Clamping just over the limit keeps a
                    // long run of digits from overflowing, here and in the sum with
                    // `p.body.size()` below.
                    size = std::min(size * 16 + static_cast<std::size_t>(c <= '9' ? c - '0' : c - 'a' + 10),
                                    limits.maxBodyBytes + 1);
                }
                const auto extension = TrimWhitespace(line.substr(digits));
                // "1A;x=1" is accepted and its extension ignored; "1Ax" and a line without digits
                // are refused.
                if (digits == 0 || (!extension.empty() && extension.front() != ';') || !IsFieldValue(extension)) {
                    return Refuse(400, "malformed chunk size");
                }
                p.offset += eol + 2;
                if (size == 0) {
                    p.phase = Phase::Trailer;
                } else if (p.body.size() + size > limits.maxBodyBytes) {
                    // Refused on the announced size, before any of the chunk's data is taken.
                    return Refuse(413, "request body too large");
                } else {
                    p.chunkLeft = size;
                    p.phase = Phase::Data;
                }
                break;
            }
            case Phase::Data: {
                if (rest.empty()) return std::nullopt;
                const auto take = std::min(rest.size(), p.chunkLeft);
                // Data is taken as it comes, so a chunk split over several calls is appended piece
                // by piece and `offset` keeps any byte from being copied twice.
                p.body.append(rest.substr(0, take));
                p.offset += take;
                p.chunkLeft -= take;
                if (p.chunkLeft > 0) return std::nullopt;
                p.phase = Phase::DataEnd;
                break;
            }
            case Phase::DataEnd:
                if (rest.size() < 2) return std::nullopt;
                if (rest.substr(0, 2) != kCrlf) return Refuse(400, "chunk data not followed by CRLF");
                p.offset += 2;
                p.phase = Phase::Size;
                break;
            case Phase::Trailer: {
                const auto eol = rest.find(kCrlf);
                // `trailerBytes` holds the finished lines with their CRLFs; adding the line still
                // arriving refuses an endless trailer line without waiting for its end.
                if (p.trailerBytes + LineBytes(rest, eol) > limits.maxHeaderBlockBytes) {
                    return Refuse(431, "request trailers too large");
                }
                if (eol == std::string_view::npos) return std::nullopt;
                const auto line = rest.substr(0, eol);
                p.offset += eol + 2;
                p.trailerBytes += eol + 2;
                // The empty line ends the body even with no trailers: for "0\r\n\r\n" the size
                // line takes 3 bytes and this one 2, so `offset` ends at 5.
                if (line.empty()) {
                    p.phase = Phase::Done;
                    break;
                }
                auto field = ParseFieldLine(line);  // trailers are checked like headers, then dropped
                if (auto* refusal = std::get_if<Refusal>(&field)) return std::move(*refusal);
                break;
            }
            case Phase::Done: break;
        }
    }
    return std::nullopt;
}

RequestReader::Status RequestReader::Feed(std::string_view bytes) {
    // Bytes are kept even when a request is already complete; they belong to the next one and
    // survive TakeRequest.
    buffer_.append(bytes);
    return Advance();
}

RequestReader::Status RequestReader::Refuse(Refusal refusal) {
    refusal_ = std::move(refusal);
    // Nothing resets this flag, so later calls to Feed or Advance keep returning Refused. `head_`
    // is left alone, which lets Head() still describe a request whose body was refused.
    refused_ = true;
    return Status::Refused;
}

RequestReader::Status RequestReader::Advance() {
    if (refused_) return Status::Refused;
    if (complete_) return Status::Complete;
    // The head is parsed once; later calls skip to the body. When the head has just come in,
    // control goes on to the body at once, so a request that arrived whole completes in one call.
    if (!head_) {
        auto end = FindHeadEnd(buffer_, limits_);
        if (auto* refusal = std::get_if<Refusal>(&end)) return Refuse(std::move(*refusal));
        if (!std::holds_alternative<std::size_t>(end)) return Status::NeedMore;
        headBytes_ = std::get<std::size_t>(end);
        auto head = ParseRequestHead(std::string_view(buffer_).substr(0, headBytes_), limits_);
        if (auto* refusal = std::get_if<Refusal>(&head)) return Refuse(std::move(*refusal));
        head_ = std::get<Request>(std::move(head));
        chunked_ = {};
    }
    // Taken afresh on each call, since appending to `buffer_` may move its storage and leave an
    // older view dangling.
    const std::string_view body = std::string_view(buffer_).substr(headBytes_);
    switch (head_->framing) {
        case BodyFraming::None: consumed_ = headBytes_; break;
        case BodyFraming::Length:
            // The body is copied only once it is all in, and bytes beyond `contentLength` stay in
            // the buffer.
            if (body.size() < head_->contentLength) return Status::NeedMore;
            head_->body = std::string(body.substr(0, head_->contentLength));
            consumed_ = headBytes_ + head_->contentLength;
            break;
        case BodyFraming::Chunked:
            if (auto refusal = DecodeChunked(body, chunked_, limits_)) return Refuse(std::move(*refusal));
            if (chunked_.phase != ChunkedProgress::Phase::Done) return Status::NeedMore;
            head_->body = std::move(chunked_.body);
            consumed_ = headBytes_ + chunked_.offset;
            break;
    }
    complete_ = true;
    return Status::Complete;
}

bool RequestReader::TakeContinueWish() {
    // No wish is reported when the request is already complete or has no body, as the client then
    // has nothing left to send.
    if (!head_ || complete_ || continueOffered_ || !head_->expectsContinue || head_->framing == BodyFraming::None) {
        return false;
    }
    continueOffered_ = true;
    return true;
}

Request RequestReader::TakeRequest() {
    // Call only after Complete: dereferencing an empty `head_` is undefined.
    Request request = std::move(*head_);
    head_.reset();
    // Erases only this request's bytes, and so must come before `consumed_` is cleared. With 120
    // bytes buffered and 50 consumed, 70 stay for the next request, which Advance reads without
    // new input.
    buffer_.erase(0, consumed_);
    consumed_ = 0;
    headBytes_ = 0;
    complete_ = false;
    continueOffered_ = false;
    chunked_ = {};
    return request;
}

ParseResult ParseRequest(std::string_view bytes, const Limits& limits) {
    RequestReader reader(limits);
    ParseResult result;
    result.status = reader.Feed(bytes);
    if (result.status == RequestReader::Status::Refused) result.refusal = reader.refusal();
    if (result.status == RequestReader::Status::Complete) {
        // TakeRequest drops exactly the request's bytes, so the fall in Buffered() is the number
        // consumed, skipped empty lines included. On NeedMore the result keeps its defaults.
        const auto before = reader.Buffered();
        result.request = reader.TakeRequest();
        result.consumed = before - reader.Buffered();
    }
    return result;
}

}  // namespace tess::scores::http

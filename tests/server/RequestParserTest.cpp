/*
 * Checks the HTTP request reader and the URL helpers on bytes held in memory, without a socket.
 * ParseRequest judges one whole input, while RequestReader is fed pieces and keeps its state
 * between them; several tests run both and demand the same answer however the bytes are cut. A
 * reader is fed until it is Complete, the request is taken out, and Advance then goes on with
 * bytes already received. The size limits are tested exactly at the edge and just past it, so
 * changing one means changing the lengths built here.
 */
#include <gtest/gtest.h>

#include "src/http/RequestParser.h"
#include "src/http/Url.h"

namespace tess::scores::http {
namespace {

using Status = RequestReader::Status;

// The bytes are a std::string because one case holds a NUL, which would end a plain C string.
struct ParseCase {
    const char* what;
    std::string bytes;
    Status status;
    int refusal = 0;  // the status code when refused
};

// A valid GET with a Host; extra must bring its own line ends, as the blank line that closes the
// head follows directly.
std::string Head(const std::string& extra = "", const std::string& target = "/p?q=1") {
    return "GET " + target + " HTTP/1.1\r\nHost: h\r\n" + extra + "\r\n";
}

std::vector<ParseCase> Cases() {
    // One slash and 4095 letters make 4096 bytes, the longest target accepted; one more byte gives
    // 414, even before the request line has ended.
    const std::string longTarget = "/" + std::string(4095, 't');
    const std::string hostLine = "Host: h\r\n";
    // The Host line takes 9 bytes, and "X: " with the line end takes 5, so 8178 letters bring the
    // block to 8192. The blank line after it isn't counted. The case one byte over subtracts 4
    // instead of 5 and reaches 8193.
    const std::string fullBlock = "X: " + std::string(8192 - hostLine.size() - 5, 'v') + "\r\n";  // 8 KiB with Host
    // Unfinished input must give NeedMore and not a refusal, unless a limit is already passed. The
    // refusals tell apart broken syntax (400), sizes over a limit (413, 414, 431), an unsupported
    // transfer coding (501) and an unsupported version (505).
    return {
        {"a plain GET", Head(), Status::Complete},
        {"half a request line", "GET /p?q=1 HT", Status::NeedMore},
        {"a head without its blank line", "GET /p HTTP/1.1\r\nHost: h\r\n", Status::NeedMore},
        {"a body still on its way", Head("Content-Length: 5\r\n") + "abc", Status::NeedMore},
        {"a chunked body still on its way", Head("Transfer-Encoding: chunked\r\n") + "5\r\nab", Status::NeedMore},
        {"empty lines before the request", "\r\n\r\n" + Head(), Status::Complete},
        {"the longest target", Head("", longTarget), Status::Complete},
        {"a target one byte too long", Head("", longTarget + "x"), Status::Refused, 414},
        {"a long target before its line ends", "GET " + longTarget + "xx", Status::Refused, 414},
        {"a header block of exactly 8 KiB", "GET /p HTTP/1.1\r\n" + hostLine + fullBlock + "\r\n", Status::Complete},
        {"a header block one byte over",
         "GET /p HTTP/1.1\r\n" + hostLine + "X: " + std::string(8192 - hostLine.size() - 4, 'v') + "\r\n\r\n",
         Status::Refused, 431},
        {"an endless header block", "GET /p HTTP/1.1\r\n" + std::string(9000, 'x'), Status::Refused, 431},
        {"a lone LF", "GET /p HTTP/1.1\nHost: h\r\n\r\n", Status::Refused, 400},
        {"no colon", Head("Broken\r\n"), Status::Refused, 400},
        {"an empty header name", Head(": v\r\n"), Status::Refused, 400},
        {"a NUL in a value", Head(std::string("X: a\0b\r\n", 8)), Status::Refused, 400},
        {"a tab in a value", Head("X: a\tb\r\n"), Status::Complete},
        {"text after the version", "GET /p HTTP/1.1 x\r\nHost: h\r\n\r\n", Status::Refused, 400},
        {"two spaces", "GET  /p HTTP/1.1\r\nHost: h\r\n\r\n", Status::Refused, 400},
        {"a lower-case version", "GET /p http/1.1\r\nHost: h\r\n\r\n", Status::Refused, 400},
        {"HTTP/1.0 without a Host", "GET /p HTTP/1.0\r\n\r\n", Status::Complete},
        {"HTTP/1.9 is read as 1.1", "GET /p HTTP/1.9\r\nHost: h\r\n\r\n", Status::Complete},
        {"HTTP/3.0", "GET /p HTTP/3.0\r\nHost: h\r\n\r\n", Status::Refused, 505},
        {"a method of 33 letters", std::string(33, 'G') + " /p HTTP/1.1\r\nHost: h\r\n\r\n", Status::Refused, 400},
        {"an unknown method is for the server to judge", "BREW /p HTTP/1.1\r\nHost: h\r\n\r\n", Status::Complete},
        {"an asterisk target", "OPTIONS * HTTP/1.1\r\nHost: h\r\n\r\n", Status::Complete},
        {"a control character in the target", "GET /p\x01 HTTP/1.1\r\nHost: h\r\n\r\n", Status::Refused, 400},
        {"equal Content-Length in a list", Head("Content-Length: 2, 2\r\n") + "ab", Status::Complete},
        {"unequal Content-Length in a list", Head("Content-Length: 2, 3\r\n") + "abc", Status::Refused, 400},
        {"a negative Content-Length", Head("Content-Length: -1\r\n"), Status::Refused, 400},
        {"an enormous Content-Length", Head("Content-Length: 99999999999999999999999\r\n"), Status::Refused, 413},
        {"Transfer-Encoding on HTTP/1.0", "GET /p HTTP/1.0\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n",
         Status::Refused, 400},
        {"chunked, gzip", Head("Transfer-Encoding: chunked, gzip\r\n"), Status::Refused, 501},
        {"chunked in capitals", Head("Transfer-Encoding: CHUNKED\r\n") + "0\r\n\r\n", Status::Complete},
        {"a chunk size too large", Head("Transfer-Encoding: chunked\r\n") + "ffffffffffffffffffff\r\n", Status::Refused,
         413},
        {"a chunk size line that never ends", Head("Transfer-Encoding: chunked\r\n") + std::string(300, '1'),
         Status::Refused, 400},
        {"a chunk extension with a control", Head("Transfer-Encoding: chunked\r\n") + "1;a\x01\r\nx\r\n0\r\n\r\n",
         Status::Refused, 400},
        {"a trailer without a colon", Head("Transfer-Encoding: chunked\r\n") + "0\r\nbad\r\n\r\n", Status::Refused,
         400},
        {"tiny chunks that carry too much framing",
         Head("Transfer-Encoding: chunked\r\n") +
             [] {
                 std::string b;
                 // Each chunk spends 11 bytes on the wire to carry one byte of body, so 7000 of
                 // them send 77000 bytes for a body of 7000. The body alone would look small; it
                 // is the framing that has to be refused. No last chunk follows, so without that
                 // rule the answer would be NeedMore.
                 for (int i = 0; i < 7000; ++i) b += "1;aaaa\r\nx\r\n";
                 return b;
             }(),
         Status::Refused, 413},
    };
}

TEST(RequestParser, ReadsWholeRequestsAndRefusesBrokenOnes) {
    for (const auto& c : Cases()) {
        SCOPED_TRACE(c.what);
        const auto result = ParseRequest(c.bytes);
        EXPECT_EQ(result.status, c.status);
        // The refusal is filled in only for refused input, so other cases don't look at it.
        if (c.status == Status::Refused) {
            EXPECT_EQ(result.refusal.status, c.refusal) << result.refusal.reason;
            EXPECT_FALSE(result.refusal.reason.empty());
        }
    }
}

TEST(RequestParser, GivesTheSameRequestWhateverTheBytesArriveIn) {
    // One request for each way a body can be given: none, a length, chunks with an extension and a
    // trailer, and HTTP/1.0 with keep-alive.
    const std::vector<std::string> requests = {
        Head(),
        Head("Content-Length: 5\r\n") + "hello",
        Head("Transfer-Encoding: chunked\r\n") + "3;x=y\r\nabc\r\nA\r\n0123456789\r\n0\r\nT: 1\r\n\r\n",
        "POST /p HTTP/1.0\r\nConnection: keep-alive\r\nContent-Length: 1\r\n\r\nz",
    };
    for (const auto& bytes : requests) {
        SCOPED_TRACE(bytes);
        const auto whole = ParseRequest(bytes);
        ASSERT_EQ(whole.status, Status::Complete) << whole.refusal.reason;
        // The count covers the whole request, trailers included; a byte too few would be taken for
        // the start of the next request.
        EXPECT_EQ(whole.consumed, bytes.size());
        RequestReader reader;
        // Stops before the last byte: each shorter piece must still be NeedMore, and only the
        // final byte may complete the request.
        for (std::size_t i = 0; i + 1 < bytes.size(); ++i) {
            ASSERT_EQ(reader.Feed(bytes.substr(i, 1)), Status::NeedMore) << "after byte " << i;
        }
        ASSERT_EQ(reader.Feed(bytes.substr(bytes.size() - 1)), Status::Complete);
        const auto request = reader.TakeRequest();
        EXPECT_EQ(request.method, whole.request.method);
        EXPECT_EQ(request.target, whole.request.target);
        EXPECT_EQ(request.body, whole.request.body);
        EXPECT_EQ(request.keepAlive, whole.request.keepAlive);
        // Once the request is taken and no bytes are left over, the reader is back at the start,
        // as if nothing had arrived.
        EXPECT_FALSE(reader.Started());
    }
    // The sizes are hexadecimal, so "A" announces ten bytes. The extension "x=y" and the trailer
    // "T: 1" must not end up in the body.
    EXPECT_EQ(ParseRequest(requests[2]).request.body, "abc0123456789");
}

// Requests exactly at a limit, split in two around every CR: a piece that ends between a CR and its
// LF must not make the line look a byte longer.
TEST(RequestParser, KeepsItsLimitsWhereverAPieceEnds) {
    const std::string hostLine = "Host: h\r\n";
    const std::string chunked = "GET /p HTTP/1.1\r\n" + hostLine + "Transfer-Encoding: chunked\r\n\r\n";
    // The chunk size line is "1;" and 254 letters, 256 bytes without its line end. The trailer is
    // 3 + 8187 + 2 = 8192 bytes with its line end.
    const std::vector<std::pair<const char*, std::string>> requests = {
        {"a header block of exactly 8 KiB",
         "GET /p HTTP/1.1\r\n" + hostLine + "X: " + std::string(8192 - hostLine.size() - 5, 'v') + "\r\n\r\n"},
        {"a chunk size line of 256 bytes", chunked + "1;" + std::string(254, 'e') + "\r\nx\r\n0\r\n\r\n"},
        {"trailers of exactly 8 KiB", chunked + "0\r\nT: " + std::string(8192 - 5, 't') + "\r\n\r\n"},
    };
    for (const auto& [what, bytes] : requests) {
        SCOPED_TRACE(what);
        ASSERT_EQ(ParseRequest(bytes).status, Status::Complete) << ParseRequest(bytes).refusal.reason;
        for (auto cr = bytes.find('\r'); cr != std::string::npos; cr = bytes.find('\r', cr + 1)) {
            // Cuts before the CR, between CR and LF, and after the LF.
            for (const std::size_t split : {cr, cr + 1, cr + 2}) {
                // After the last CR, cr + 2 is the full length, which would leave nothing for the
                // second piece.
                if (split >= bytes.size()) continue;
                RequestReader reader;
                const auto first = reader.Feed(bytes.substr(0, split));
                ASSERT_EQ(first, Status::NeedMore) << "split at " << split << ": " << reader.refusal().reason;
                ASSERT_EQ(reader.Feed(bytes.substr(split)), Status::Complete) << "split at " << split;
            }
        }
    }
}

// Bytes that break two rules get the same refusal whichever part of them comes first.
TEST(RequestParser, RefusesTheSameWayWhateverTheBytesArriveIn) {
    const std::string longTarget = "/" + std::string(4200, 't');
    // The first input has a target that is too long and a lone LF, the last a header block that is
    // too long and a lone LF. A reader fed byte by byte meets the length first, so parsing the
    // whole at once must choose that refusal too.
    for (const std::string& bytes : {"GET " + longTarget + "\nHost: h\r\n\r\n",
                                     std::string(60, 'G') + " " + std::string(4120, 't') + " HTTP/1.1\r\n\r\n",
                                     "GET /p HTTP/1.1\r\n" + std::string(9000, 'x') + "\n\r\n"}) {
        const auto whole = ParseRequest(bytes);
        ASSERT_EQ(whole.status, Status::Refused);
        RequestReader reader;
        // Stops at the first answer other than NeedMore; the refusal stays readable in the reader
        // after that.
        std::size_t fed = 0;
        while (fed < bytes.size() && reader.Feed(bytes.substr(fed, 1)) == Status::NeedMore) ++fed;
        EXPECT_EQ(reader.refusal().status, whole.refusal.status)
            << reader.refusal().reason << " / " << whole.refusal.reason;
    }
}

TEST(RequestParser, LeavesPipelinedBytesForTheNextRequest) {
    const std::string first = Head("Content-Length: 2\r\n") + "ab";
    const std::string second = Head("", "/second");
    RequestReader reader;
    // One Feed brings two whole requests and the start of a third, but it reports only the first.
    // The rest waits in the reader until Advance.
    ASSERT_EQ(reader.Feed(first + second + "GET /thi"), Status::Complete);
    EXPECT_EQ(reader.TakeRequest().body, "ab");
    ASSERT_EQ(reader.Advance(), Status::Complete);
    EXPECT_EQ(reader.TakeRequest().target, "/second");
    EXPECT_EQ(reader.Advance(), Status::NeedMore);
    // "GET /thi" is already there, so the reader counts as started although no request is ready.
    EXPECT_TRUE(reader.Started());
    EXPECT_EQ(ParseRequest(first + second).consumed, first.size());
}

TEST(RequestParser, KnowsWhenToKeepAliveAndWhenToSayContinue) {
    struct Case {
        std::string bytes;
        bool keepAlive;
    };
    // HTTP/1.1 keeps the connection unless told to close, and HTTP/1.0 closes it unless told to
    // keep it. With both words in the list, close wins, whatever the case of its letters.
    for (const auto& c : std::vector<Case>{{Head(), true},
                                           {Head("Connection: close\r\n"), false},
                                           {Head("Connection: Keep-Alive, Close\r\n"), false},
                                           {"GET /p HTTP/1.0\r\n\r\n", false},
                                           {"GET /p HTTP/1.0\r\nConnection: keep-alive\r\n\r\n", true}}) {
        EXPECT_EQ(ParseRequest(c.bytes).request.keepAlive, c.keepAlive) << c.bytes;
    }
    RequestReader reader;
    ASSERT_EQ(reader.Feed(Head("Expect: 100-continue\r\nContent-Length: 3\r\n")), Status::NeedMore);
    EXPECT_TRUE(reader.ReadingBody());
    EXPECT_TRUE(reader.TakeContinueWish());
    // Taking the wish clears it, so that 100 Continue is sent only once for a request.
    EXPECT_FALSE(reader.TakeContinueWish());
    EXPECT_EQ(reader.Feed("abc"), Status::Complete);
    // Without a body there is nothing to wait for, so the Expect header raises no wish.
    RequestReader bodiless;
    bodiless.Feed(Head("Expect: 100-continue\r\n"));
    EXPECT_FALSE(bodiless.TakeContinueWish());
}

TEST(Url, SplitsTargetsAndDecodesQueries) {
    // The path is decoded here, but the query is handed on raw: decoding it before it is split
    // would turn an escaped "&" into a separator.
    const auto plain = SplitTarget("/a%20b/c?x=1&y=2");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->path, "/a b/c");
    EXPECT_EQ(plain->query, "x=1&y=2");
    const auto absolute = SplitTarget("http://example.org:80/p?q");
    ASSERT_TRUE(absolute);
    EXPECT_EQ(absolute->path, "/p");
    EXPECT_EQ(absolute->query, "q");
    // An absolute target without a path stands for "/".
    EXPECT_EQ(SplitTarget("https://example.org")->path, "/");
    EXPECT_FALSE(SplitTarget("/bad%2"));

    // Repeated names are kept, so a counts twice. The empty piece between the two "&" adds
    // nothing, which leaves six entries: a, b, c, d, a and "=". Names are decoded as well, after
    // the split at "=", so "%3D" can be a name.
    const auto params = ParseQuery("a=1&b=x+y%21&c&&d=&a=2&%3D=%26");
    ASSERT_TRUE(params);
    EXPECT_EQ(params->count("a"), 2u);
    EXPECT_EQ(params->find("b")->second, "x y!");
    EXPECT_EQ(params->find("c")->second, "");
    EXPECT_EQ(params->find("d")->second, "");
    EXPECT_EQ(params->find("=")->second, "&");
    EXPECT_EQ(params->size(), 6u);
    // One broken escape fails the whole query, even when another pair, as a=1 in the last case, is
    // fine.
    for (const char* broken : {"a=%", "a=%4", "a=%zz", "%g1=x", "a=1&b=%%"}) EXPECT_FALSE(ParseQuery(broken)) << broken;
    // An empty query is a success with no entries, which is different from a failed one.
    EXPECT_TRUE(ParseQuery("")->empty());
}

}  // namespace
}  // namespace tess::scores::http

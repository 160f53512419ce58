#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tess::scores::http {

// What a request may take before it is refused.
struct Limits {
    std::size_t maxTargetBytes = 4 * 1024;       // 414 beyond
    std::size_t maxHeaderBlockBytes = 8 * 1024;  // the field lines after the request line; 431 beyond
    std::size_t maxHeaderCount = 100;            // 431 beyond
    std::size_t maxBodyBytes = 8 * 1024;         // decoded; 413 beyond
};

struct Header {
    std::string name;   // lower case
    std::string value;  // without surrounding whitespace
};

enum class BodyFraming { None, Length, Chunked };

struct Request {
    std::string method;    // as sent: methods are case-sensitive
    std::string target;    // as sent, still percent-encoded
    int minorVersion = 1;  // HTTP/1.x
    std::vector<Header> headers;
    BodyFraming framing = BodyFraming::None;
    std::size_t contentLength = 0;
    bool keepAlive = true;
    bool expectsContinue = false;
    std::string body;

    // The first header of that (lower-case) name.
    const std::string* Find(std::string_view lowerName) const;
};

// Why a request was refused: the status to answer with (the connection is then closed).
struct Refusal {
    int status = 400;
    std::string reason;
};

}  // namespace tess::scores::http

#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tess::scores::http {

struct Response {
    int status = 200;
    std::string contentType = "application/json";
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;  // beyond the framing ones, e.g. Allow
    bool close = false;                                        // close the connection once sent
};

enum class BodyOnWire { Send, Omit };  // Omit answers HEAD: same headers, no body

// Status line, headers (Content-Type, Content-Length, Connection: close unless `keepAlive`), body.
std::string SerializeResponse(const Response& response, bool keepAlive, BodyOnWire body);

const char* ReasonPhrase(int status);

}  // namespace tess::scores::http

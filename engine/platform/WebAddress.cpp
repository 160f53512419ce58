/*
 * Checks an address by its lower-case scheme prefix, the first character after it, and then every
 * byte.
 */
#include "engine/platform/WebAddress.h"

namespace tess {

bool IsPlainWebAddress(const std::string& url) {
    size_t rest = 0;
    if (url.rfind("https://", 0) == 0)
        rest = 8;
    else if (url.rfind("http://", 0) == 0)
        rest = 7;
    else
        return false;
    if (url.size() <= rest || url[rest] == '/') return false;
    // Unsigned, so UTF-8 bytes above 0x7F pass instead of comparing as negative.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f || c == '"' || c == '\\') return false;
    return true;
}

}  // namespace tess

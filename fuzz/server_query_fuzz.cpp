// The score server's request: a query string decoded as the server does (ParseSubmissionQuery), then
// the score report's checks. Whatever is accepted must hold the limits the store relies on.
#include "fuzz/FuzzSupport.h"
#include "src/SubmissionParser.h"
#include "src/Utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using tess::fuzz::Require;
    const auto parsed = tess::scores::ParseSubmissionQuery(tess::fuzz::Bytes(data, size));
    if (!parsed.submission) {
        Require(!parsed.error.empty(), "a refused report says why");
        return 0;
    }
    const tess::scores::Submission& s = *parsed.submission;
    Require(s.score >= 0 && s.score <= tess::scores::kMaxScore, "score within the cap");
    Require(s.avt >= 0 && s.avt <= tess::scores::kMaxAvt && s.around >= 0 && s.around <= tess::scores::kMaxAround,
            "small numbers within their limits");
    Require(!s.ime.empty() && s.ime.size() <= 64, "a device id of 1 to 64 characters");
    for (const std::string* text : {&s.nameGame, &s.modeGame, &s.playerName})
        Require(tess::scores::CountPrintableCodePoints(*text).has_value(), "names are printable UTF-8");
    return 0;
}

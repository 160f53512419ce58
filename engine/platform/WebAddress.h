#pragma once
// Links from data files and settings go to the desktop's opener, so only plain web addresses pass.
#include <string>

namespace tess {

// True for "http://..." or "https://..." with a host and no spaces, quotes or control characters.
bool IsPlainWebAddress(const std::string& url);

}  // namespace tess

#pragma once
// A fresh folder of its own for one test (or one fixture), removed with everything in it when the
// object goes. Tests run in parallel and on machines shared with other checkouts, so a fixed name
// under /tmp is never safe.
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace tess::testing {

class TempDir {
public:
    // The folder is /tmp/<prefix>-XXXXXX (or under TMPDIR). A folder that cannot be made fails the test
    // at once: an empty path would send the test's files into the working folder.
    explicit TempDir(const std::string& prefix = "tess-test") {
        std::string tmpl = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (::mkdtemp(tmpl.data()) == nullptr)
            throw std::runtime_error("cannot make a temporary folder " + tmpl + ": " + std::strerror(errno));
        path_ = tmpl;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

}  // namespace tess::testing

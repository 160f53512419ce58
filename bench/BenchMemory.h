#pragma once
// Resident and peak memory of this process, from /proc/self/status, in kB (-1 when unknown).
#include <cstdlib>
#include <fstream>
#include <string>

inline long StatusKb(const char* field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    const std::string key = std::string(field) + ":";
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0) return std::atol(line.c_str() + key.size());
    return -1;
}

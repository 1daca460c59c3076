// printf-style formatting into a string, for the simulator's reports.
#pragma once

#include <cstdio>
#include <string>

namespace simulator {

template <class... Args>
std::string format(const char* fmt, Args... args) {
    char buf[512];
    std::snprintf(buf, sizeof buf, fmt, args...);
    return buf;
}

}  // namespace simulator

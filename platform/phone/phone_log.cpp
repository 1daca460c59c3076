#include "platform/phone/phone_log.h"

#include <cstdio>
#include <mutex>
#include <string>

namespace phone {

void log(std::string_view line) {
    static std::mutex m;
    std::lock_guard lock(m);
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

}  // namespace phone

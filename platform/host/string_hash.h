// Lets an unordered_map keyed by std::string be searched with a string_view, without a copy.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform::host {

struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

}  // namespace platform::host

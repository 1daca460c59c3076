// The rules a mobile analytics service applies to an event before it records it.
#pragma once

#include <string>
#include <string_view>

namespace phone {

inline constexpr size_t kMaxEventNameLength = 40;
inline constexpr size_t kMaxParameterNameLength = 40;
inline constexpr size_t kMaxParameterValueLength = 100;  // characters, not bytes

// Empty when the name is acceptable, else why not. Names are 1 to `maxLength` ASCII letters,
// digits and underscores and start with a letter.
std::string checkName(std::string_view name, size_t maxLength);

// Empty when the string value is acceptable: valid UTF-8 of at most 100 characters. Spaces,
// accents and punctuation are allowed in values; only names are restricted.
std::string checkValue(std::string_view value);

// Number of UTF-8 code points, or -1 when `s` is not valid UTF-8.
long utf8Length(std::string_view s);

}  // namespace phone

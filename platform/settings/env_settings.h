// Settings read from the environment (the stand-ins' failure switches, a faked notch, the
// window size). A value is taken only when it is a whole, valid value in its range: "1abc",
// "nan", "inf", "1e999" or a number outside the range is refused with one log line naming the
// variable, and the default is used. An unset or empty variable is the default, silently.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::settings {

// The longest wait or latency a setting may ask for: an hour. Longer (or infinite) would leave
// the game waiting for good.
inline constexpr double kMaxSeconds = 3600.0;

// Where the refusal line goes; each layer passes its own log.
using Log = std::function<void(const std::string&)>;

// The text alone, for tests and for values that do not come from the environment. Spaces around
// the value are allowed; nothing else is.
std::optional<double> parseNumber(std::string_view text, double min, double max);
std::optional<std::int64_t> parseInteger(std::string_view text, std::int64_t min, std::int64_t max);
// "1", "true", "yes", "on" and "0", "false", "no", "off", in any case.
std::optional<bool> parseFlag(std::string_view text);
// `count` integers separated by `separator` (case-insensitive), each in [min, max].
std::optional<std::vector<std::int64_t>> parseIntegers(std::string_view text, char separator, int count,
                                                       std::int64_t min, std::int64_t max);

// The environment variable `name`, or the fallback.
double number(const char* name, double fallback, double min, double max, const Log& log);
std::int64_t integer(const char* name, std::int64_t fallback, std::int64_t min, std::int64_t max, const Log& log);
bool flag(const char* name, bool fallback, const Log& log);
// One of the given words (exactly), or the fallback.
std::string word(const char* name, std::string fallback, std::initializer_list<std::string_view> allowed,
                 const Log& log);

// The raw text of a variable that is set and not empty; for values parsed by the caller, which
// then reports a refusal with refused().
std::optional<std::string> raw(const char* name);
void refused(const char* name, std::string_view value, std::string_view expected, const Log& log);

}  // namespace platform::settings

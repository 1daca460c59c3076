// Additions of credits, jackpots and statistics stop at their type's maximum: a wrap would
// turn a fortune into nothing.
#pragma once

#include <limits>
#include <type_traits>

namespace engine {

template <class T>
constexpr T saturatingAdd(T a, T b) {
    static_assert(std::is_integral_v<T>);
    T sum{};
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    if constexpr (std::is_signed_v<T>) {
        return b > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
    } else {
        return std::numeric_limits<T>::max();
    }
}

// a += amount, stopping at a's maximum. Amounts are never negative; one below zero adds nothing.
template <class T, class U>
constexpr void addSaturating(T& a, U amount) {
    static_assert(std::is_integral_v<T> && std::is_integral_v<U>);
    if constexpr (std::is_signed_v<U>) {
        if (amount <= 0) return;
    }
    constexpr auto max = static_cast<unsigned long long>(std::numeric_limits<T>::max());
    if (static_cast<unsigned long long>(amount) > max) {
        a = std::numeric_limits<T>::max();
        return;
    }
    a = saturatingAdd(a, static_cast<T>(amount));
}

}  // namespace engine

#pragma once
// Fixed-size tables whose every index is checked against the declared range,
// and integer arithmetic that reports overflow instead of wrapping.
#include "model/errors.hpp"

#include <cstddef>
#include <cstdint>
#include <limits>

namespace lrp {

template <typename T, int Lo, int Hi> class CheckedArray {
    static_assert(Lo <= Hi);

public:
    static constexpr int kLow = Lo;
    static constexpr int kHigh = Hi;
    static constexpr int kSize = Hi - Lo + 1;

    T& operator[](long i) {
        if (i < Lo || i > Hi) throw RangeError();
        return data_[i - Lo];
    }
    const T& operator[](long i) const {
        if (i < Lo || i > Hi) throw RangeError();
        return data_[i - Lo];
    }
    // Unchecked access for loops whose bounds are already proven in range.
    T* raw() { return data_; }
    const T* raw() const { return data_; }

private:
    T data_[kSize]{};
};

template <typename T, int Lo, int Hi>
using CheckedMatrix = CheckedArray<CheckedArray<T, Lo, Hi>, Lo, Hi>;

// Narrowing that fails with the range error instead of truncating.
template <typename To, typename From> To checkedNarrow(From value) {
    if constexpr (std::numeric_limits<From>::is_signed && !std::numeric_limits<To>::is_signed) {
        if (value < 0) throw RangeError();
    }
    if (static_cast<long long>(value) < static_cast<long long>(std::numeric_limits<To>::min()) ||
        static_cast<long long>(value) > static_cast<long long>(std::numeric_limits<To>::max()))
        throw RangeError();
    return static_cast<To>(value);
}

inline int32_t checkedAdd(int32_t a, int32_t b) {
    int32_t r;
    if (__builtin_add_overflow(a, b, &r)) throw OverflowError();
    return r;
}
inline int32_t checkedSub(int32_t a, int32_t b) {
    int32_t r;
    if (__builtin_sub_overflow(a, b, &r)) throw OverflowError();
    return r;
}
inline int32_t checkedMul(int32_t a, int32_t b) {
    int32_t r;
    if (__builtin_mul_overflow(a, b, &r)) throw OverflowError();
    return r;
}

} // namespace lrp

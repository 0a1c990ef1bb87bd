// The arithmetic conventions of Kerno's computations in one place: 16-bit
// integers, conversion to integer with halves to even, Int as floor, the
// 0 / -1 flag values and single-precision storage.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace kerno {

/** \brief Nearest integer with halves to even (2.5 -> 2, 3.5 -> 4, -2.5 -> -2). */
inline double roundHalfEven(double x)
{
    if (!std::isfinite(x))
        return x;
    const double f = std::floor(x);
    const double diff = x - f;
    if (diff < 0.5)
        return f;
    if (diff > 0.5)
        return f + 1.0;
    return std::fmod(f, 2.0) == 0.0 ? f : f + 1.0;
}

/** \brief The `Int` of the formulas: the largest integer not above x. */
inline double vbInt(double x) { return std::floor(x); }

/** \brief Conversion to a 16-bit integer (halves to even); empty when the
 *  value is not a number or falls outside -32768..32767. */
inline std::optional<std::int16_t> toInt16(double x)
{
    const double r = roundHalfEven(x);
    if (!(r >= -32768.0 && r <= 32767.0))
        return std::nullopt;
    return static_cast<std::int16_t>(r);
}

/** \brief Like toInt16, but saturating at the ends of the 16-bit range (NaN gives 0);
 *  for values that are already known to be in range or where saturation is the
 *  sensible outcome. */
inline std::int16_t toInt16Sat(double x)
{
    if (std::isnan(x))
        return 0;
    const double r = roundHalfEven(x);
    if (r <= -32768.0)
        return std::numeric_limits<std::int16_t>::min();
    if (r >= 32767.0)
        return std::numeric_limits<std::int16_t>::max();
    return static_cast<std::int16_t>(r);
}

/** \brief Conversion to a 32-bit integer with halves to even, saturating. */
inline std::int32_t toInt32Sat(double x)
{
    if (std::isnan(x))
        return 0;
    const double r = roundHalfEven(x);
    if (r <= -2147483648.0)
        return std::numeric_limits<std::int32_t>::min();
    if (r >= 2147483647.0)
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(r);
}

/** \brief 16-bit sum with an overflow check: empty when a + b leaves the range. */
inline std::optional<std::int16_t> addInt16(std::int16_t a, std::int16_t b)
{
    const int s = int(a) + int(b);
    if (s < -32768 || s > 32767)
        return std::nullopt;
    return static_cast<std::int16_t>(s);
}

/** \brief A flag as the 16-bit value the tile and column formulas compute with:
 *  true is -1, false is 0. */
inline std::int16_t flag16(bool b) { return b ? std::int16_t(-1) : std::int16_t(0); }

/** \brief Storage in single precision, as the tables keep their values. */
inline float toSingle(double x) { return static_cast<float>(x); }

} // namespace kerno

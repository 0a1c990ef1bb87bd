// The C library formats and reads correctly rounded digits, but with the
// decimal point of the process locale (a Qt program runs in the user's
// locale): the texts are made in the locale and the point is put back.
#include "model/numtext.h"

#include <cctype>
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace kerno {

namespace {

/** The locale's decimal point as printf writes it. */
std::string localePoint()
{
    const std::lconv* lc = std::localeconv();
    if (lc && lc->decimal_point && *lc->decimal_point)
        return lc->decimal_point;
    return ".";
}

std::string printed(const char* format, int precision, double value)
{
    const int n = std::snprintf(nullptr, 0, format, precision, value);
    if (n <= 0)
        return {};
    std::vector<char> buf(std::size_t(n) + 1);
    std::snprintf(buf.data(), buf.size(), format, precision, value);
    std::string s(buf.data(), std::size_t(n));
    const std::string point = localePoint();
    if (point != ".")
        if (const auto p = s.find(point); p != std::string::npos)
            s.replace(p, point.size(), ".");
    return s;
}

std::string nonFinite(double value)
{
    if (std::isnan(value))
        return "nan";
    return value > 0 ? "inf" : "-inf";
}

/** Strtod on a text in the "C" form: the point is given the locale's form.
 *  rangeError tells of a result beyond the range of double, or one that
 *  underflowed. */
double strtodC(const std::string& s, bool* rangeError = nullptr)
{
    std::string t = s;
    const std::string point = localePoint();
    if (point != ".")
        if (const auto p = t.find('.'); p != std::string::npos)
            t.replace(p, 1, point);
    errno = 0;
    const double v = std::strtod(t.c_str(), nullptr);
    if (rangeError)
        *rangeError = errno == ERANGE;
    return v;
}

/** Significant digits (no point, no trailing zeros beyond the first) and the
 *  decimal exponent of the first digit, of the shortest text that reads back
 *  as value. roundTrips tells whether a candidate reads back. */
template <typename RoundTrips>
void shortestDigits(double value, int from, int to, RoundTrips roundTrips, std::string& digits, int& exponent)
{
    // Most computed values need (nearly) all digits, most typed ones few:
    // try two short of the most first, then search the side it points to.
    std::string s;
    const int probe = to - 2;
    s = printed("%.*e", probe - 1, value);
    const bool shortEnough = roundTrips(s);
    const int begin = shortEnough ? from : probe + 1;
    const int end = shortEnough ? probe : to;
    for (int p = begin; p <= end; ++p) {
        s = printed("%.*e", p - 1, value);
        if (roundTrips(s) || p == end)
            break;
    }
    // s is "-d.ddde+XX"
    const auto e = s.find('e');
    digits.clear();
    for (std::size_t i = 0; i < e; ++i)
        if (std::isdigit(static_cast<unsigned char>(s[i])))
            digits += s[i];
    exponent = std::atoi(s.c_str() + e + 1);
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
}

/** The fixed form of the shortest digits; where the point lies beyond them,
 *  the integer's own digits (as printf writes the exact value). */
std::string fixedForm(double value, bool negative, const std::string& digits, int exponent)
{
    std::string out = negative ? "-" : "";
    const int n = int(digits.size());
    if (exponent < 0) {
        out += "0.";
        out.append(std::size_t(-exponent - 1), '0');
        out += digits;
    } else if (exponent + 1 > n) {
        return printed("%.*f", 0, value);
    } else if (exponent + 1 == n) {
        out += digits;
    } else {
        out += digits.substr(0, std::size_t(exponent + 1));
        out += '.';
        out += digits.substr(std::size_t(exponent + 1));
    }
    return out;
}

std::string scientificForm(bool negative, const std::string& digits, int exponent)
{
    std::string out = negative ? "-" : "";
    out += digits[0];
    if (digits.size() > 1) {
        out += '.';
        out += digits.substr(1);
    }
    out += exponent < 0 ? "e-" : "e+";
    const std::string e = std::to_string(std::abs(exponent));
    if (e.size() < 2)
        out += '0';
    return out + e;
}

template <typename T>
std::string shortestOf(T value, int from, int to, bool fixedOnly)
{
    if (!std::isfinite(value))
        return nonFinite(double(value));
    const bool negative = std::signbit(value);
    if (value == 0)
        return negative ? "-0" : "0";
    std::string digits;
    int exponent = 0;
    shortestDigits(
        double(value), from, to,
        [value](const std::string& s) {
            if constexpr (sizeof(T) == sizeof(float))
                return static_cast<float>(strtodC(s)) == value;
            else
                return strtodC(s) == value;
        },
        digits, exponent);
    const std::string fixed = fixedForm(double(value), negative, digits, exponent);
    if (fixedOnly)
        return fixed;
    const std::string sci = scientificForm(negative, digits, exponent);
    return sci.size() < fixed.size() ? sci : fixed;
}

} // namespace

std::string shortestText(double value) { return shortestOf(value, 1, 17, false); }

std::string shortestText(float value) { return shortestOf(value, 1, 9, false); }

std::string shortestFixedText(double value) { return shortestOf(value, 1, 17, true); }

std::string generalText(double value, int precision)
{
    if (!std::isfinite(value))
        return nonFinite(value);
    return printed("%.*g", precision, value);
}

std::string scientificText(double value, int precision)
{
    if (!std::isfinite(value))
        return nonFinite(value);
    return printed("%.*e", precision, value);
}

std::string fixedText(double value, int precision)
{
    if (!std::isfinite(value))
        return nonFinite(value);
    return printed("%.*f", precision, value);
}

bool readDecimal(const char* first, const char* last, double& value)
{
    const char* p = first;
    if (p < last && (*p == '+' || *p == '-'))
        ++p;
    std::size_t digits = 0, points = 0;
    while (p < last && (std::isdigit(static_cast<unsigned char>(*p)) || *p == '.')) {
        if (*p == '.')
            ++points;
        else
            ++digits;
        ++p;
    }
    if (digits == 0 || points > 1)
        return false;
    if (p < last && (*p == 'e' || *p == 'E')) {
        ++p;
        if (p < last && (*p == '+' || *p == '-'))
            ++p;
        std::size_t expDigits = 0;
        while (p < last && std::isdigit(static_cast<unsigned char>(*p))) {
            ++p;
            ++expDigits;
        }
        if (expDigits == 0)
            return false;
    }
    if (p != last)
        return false;
    bool rangeError = false;
    const double v = strtodC(std::string(first, last), &rangeError);
    if (rangeError || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

} // namespace kerno

// Number texts, written through numtext so that no locale can change them.
#include "model/numformat.h"

#include "model/numconv.h"
#include "model/numtext.h"

#include <algorithm>
#include <cmath>
#include <cctype>
#include <cstdlib>

namespace kerno {

namespace {

// Turns the C-style general text ("0.5", "1e+20", "-1.5e-07") into the
// classic decimal text (".5", "1E+20", "-1.5E-07").
std::string classicText(std::string s)
{
    // Traced: "0.5" becomes ".5", "-0.25" becomes "-.25", "1e+20" becomes "1E+20", and a "-0"
    // becomes "0".
    const auto epos = s.find('e');
    if (epos != std::string::npos)
        s[epos] = 'E';
    if (s.rfind("0.", 0) == 0)
        s.erase(0, 1);
    else if (s.rfind("-0.", 0) == 0)
        s.erase(1, 1);
    if (s == "-0")
        s = "0";
    return s;
}

// Non-finite values are caught first so they read "NaN", "Inf" or "-Inf" rather than generalText's
// lower-case forms.
template <typename T>
std::string classicGeneral(T value, int digits)
{
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Inf" : "-Inf";
    return classicText(kerno::generalText(double(value), digits));
}

// Sign always written, at least two digits: 5 gives "+05", -12 gives "-12".
std::string exponentText(int e)
{
    std::string s = e < 0 ? "-" : "+";
    const std::string d = std::to_string(std::abs(e));
    if (d.size() < 2)
        s += '0';
    return s + d;
}

} // namespace

std::string decimalText(double value) { return classicGeneral(value, 15); }
std::string decimalText(float value) { return classicGeneral(value, 7); }
std::string decimalText(int value) { return std::to_string(value); }

std::string formatMask(double value, const std::string& mask)
{
    // Read the mask: digit places before and after the point, forced ones, exponent.
    const auto epos = mask.find("E+");
    const bool sci = epos != std::string::npos;
    const std::string body = sci ? mask.substr(0, epos) : mask;
    const auto point = body.find('.');
    const std::string intPart = point == std::string::npos ? body : body.substr(0, point);
    const std::string fracPart = point == std::string::npos ? std::string() : body.substr(point + 1);
    // For "##.0": intPart "##", fracPart "0", so intForced 0, intPlaces 2, fracPlaces 1,
    // fracForced 1. Only the exponent branch reads intPlaces; the fixed branch keeps every integer
    // digit.
    const int intForced = int(std::count(intPart.begin(), intPart.end(), '0'));
    const int intPlaces = int(std::count_if(intPart.begin(), intPart.end(), [](char c) { return c == '#' || c == '0'; }));
    const int fracPlaces = int(std::count_if(fracPart.begin(), fracPart.end(), [](char c) { return c == '#' || c == '0'; }));
    const int fracForced = int(std::count(fracPart.begin(), fracPart.end(), '0'));
    const bool hasPoint = point != std::string::npos;

    // Non-finite values ignore the mask.
    if (!std::isfinite(value))
        return classicGeneral(value, 15);

    // signbit also sees -0.0; the allZero check below keeps the sign off any all-zero result.
    const bool negative = std::signbit(value);
    const double mag = std::fabs(value);
    std::string digitsInt, digitsFrac, expo;

    if (sci) {
        // Mantissa below 1 when no digit place stands before the point,
        // otherwise one digit before the point.
        const int lead = intPlaces > 0 ? 1 : 0;
        // sig counts every mantissa digit; scientificText is given sig - 1 decimals after its
        // single leading digit.
        const int sig = std::max(1, lead + fracPlaces);
        int e = 0;
        std::string digits;
        if (mag == 0.0) {
            digits.assign(std::size_t(sig), '0');
        } else {
            const std::string s = scientificText(mag, sig - 1);
            const auto ep = s.find('e');
            for (std::size_t i = 0; i < ep; ++i)
                if (s[i] != '.')
                    digits += s[i];
            // Trace ".000000E+00" for 123.456: sig 6, text "1.23456e+02", digits "123456", e = 2 +
            // 1 - 0 = 3, giving ".123456E+03". With lead 0 the point moves one place left, so the
            // exponent grows by one.
            e = std::atoi(s.c_str() + ep + 1) + 1 - lead;
        }
        digitsInt = digits.substr(0, std::size_t(lead));
        digitsFrac = digits.substr(std::size_t(lead));
        expo = "E" + exponentText(e);
    } else {
        // fixedText rounds to fracPlaces decimals; a lone "0" before the point is then dropped, so
        // 0.5 under "##.0" gives ".5".
        const std::string s = fixedText(mag, fracPlaces);
        const auto p = s.find('.');
        digitsInt = p == std::string::npos ? s : s.substr(0, p);
        digitsFrac = p == std::string::npos ? std::string() : s.substr(p + 1);
        if (digitsInt == "0")
            digitsInt.clear();
    }
    // Optional places after the point drop their trailing zeros.
    while (int(digitsFrac.size()) > fracForced && !digitsFrac.empty() && digitsFrac.back() == '0')
        digitsFrac.pop_back();
    // Only pads up to the count of forced integer places; never shortens.
    while (int(digitsInt.size()) < intForced)
        digitsInt.insert(digitsInt.begin(), '0');

    // -0.001 with mask "0.00" thus gives "0.00", not "-0.00".
    const bool allZero = std::all_of(digitsInt.begin(), digitsInt.end(), [](char c) { return c == '0'; })
                         && std::all_of(digitsFrac.begin(), digitsFrac.end(), [](char c) { return c == '0'; });
    std::string out;
    if (negative && !allZero)
        out += '-';
    out += digitsInt;
    if (hasPoint)
        out += '.' + digitsFrac;
    out += expo;
    return out;
}

std::string FormatUsing(double value, const std::string& picture)
{
    // An empty or all-blank picture is returned unchanged; blanks around the field are put back at
    // the end.
    const auto first = picture.find_first_not_of(' ');
    if (first == std::string::npos)
        return picture;
    const auto last = picture.find_last_not_of(' ');
    const std::size_t lead = first;
    const std::size_t trail = picture.size() - 1 - last;
    const std::string f = picture.substr(first, last - first + 1);
    const int L = int(f.size());
    const bool e = f.size() >= 4 && f.compare(f.size() - 4, 4, "^^^^") == 0;
    const auto dot = f.find('.');
    const int p = dot == std::string::npos ? 0 : int(dot) + 1;

    std::string m;
    char fill = '#';
    // After the point every place becomes a forced '0'. Without a point all places are optional
    // '#', and the value is rounded to an integer.
    if (p > 0) {
        m.assign(std::size_t(p - 1), '#');
        m += '.';
        fill = '0';
    }
    // The four carets count towards the width L but give no digit places.
    const int count = e ? L - p - 4 : L - p;
    if (count > 0)
        m.append(std::size_t(count), fill);
    if (e)
        m += "E+00";
    // With a single '#' before the point, this leaves no place there, so the exponent form gets a
    // mantissa below 1.
    if (!m.empty() && m.front() == '#')
        m.erase(0, 1);

    // Trace "#.######^^^^" for 123.456: m is ".000000E+00", formatMask gives ".123456E+03", the
    // restored zero makes "0.123456E+03", exactly L = 12. "###" for 12.6 gives mask "##", text
    // "13", padded to " 13".
    std::string s = formatMask(value, m);
    if (!s.empty() && s.front() == '.')
        s.insert(s.begin(), '0');
    // Too long fills the whole field with asterisks; too short is right-aligned with blanks.
    if (int(s.size()) > L)
        s.assign(std::size_t(L), '*');
    else if (int(s.size()) < L)
        s.insert(0, std::size_t(L) - s.size(), ' ');
    return std::string(lead, ' ') + s + std::string(trail, ' ');
}

namespace {
std::string shorter(const std::string& a, double value)
{
    // The plain text wins ties; the exponent form is used only when strictly shorter.
    const std::string b = FormatUsing(value, "#.######^^^^");
    return a.size() >= b.size() ? b : a;
}
} // namespace

std::string FormatShort(double value) { return shorter(decimalText(value), value); }
std::string FormatShort(float value) { return shorter(decimalText(value), double(value)); }

void NiceRange(double& lo, double& hi, std::int16_t& n)
{
    const double d = hi - lo;
    // Covers hi <= lo, NaN and infinite spans; a finite lo is kept.
    if (!(d > 0.0) || !std::isfinite(d)) {
        if (!std::isfinite(lo))
            lo = std::isfinite(hi) ? hi - 1.0 : 0.0;
        hi = lo + 1.0;
        n = 1;
        return;
    }
    // Trace lo 0, hi 1.5: x ≈ 0.176, k = 0, m = 1.5, factor 0.2, step 0.2. lo stays 0, and t = 7
    // rises to 8 since 1.4 < 1.5, so hi = 1.6 and n = 8. With hi 7.3 the factor stays 1 and hi
    // becomes 8.
    const double x = std::log(d) / std::log(10.0);
    const double k = vbInt(x);
    const double m = std::pow(10.0, x - k);
    double factor = 1.0;
    if (m < 1.0)
        factor = 0.1;
    else if (m < 2.0)
        factor = 0.2;
    else if (m <= 4.0)
        factor = 0.5;
    const double step = factor * std::pow(10.0, k);
    lo = step * vbInt(lo / step);
    double t = vbInt(hi / step);
    if (t * step < hi)
        t = t + 1.0;
    hi = step * t;
    // Rounding rather than truncating absorbs a quotient like 7.999... from the division.
    n = toInt16Sat((hi - lo) / step);
}

std::string basnum2str(double& value)
{
    if (std::isfinite(value)) {
        // Rounding the magnitude and restoring the sign gives halves away from zero: 1.23456
        // scales to 12346.1, floors to 12346, and becomes 1.2346.
        const double sign = value > 0 ? 1.0 : (value < 0 ? -1.0 : 0.0);
        const double scaled = std::fabs(value) * 10000.0 + 0.5;
        // Beyond 2^52 the four decimals are gone anyway: keep the value.
        if (scaled < 4503599627370496.0)
            value = sign * vbInt(scaled) / 10000.0;
    }
    // Non-finite values skip rounding and are written as they are.
    return decimalText(value);
}

bool parseNumber(const std::string& text, double& value)
{
    std::string s = text;
    // Only blanks and tabs are trimmed.
    const auto b = s.find_first_not_of(" \t");
    if (b == std::string::npos)
        return false;
    s = s.substr(b, s.find_last_not_of(" \t") - b + 1);
    // Every comma becomes a point, so "1,5" reads 1.5, "1,000" reads 1, and "1,000,0" fails on two
    // points.
    std::replace(s.begin(), s.end(), ',', '.');
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    std::size_t digits = 0, points = 0;
    while (i < s.size() && (std::isdigit(static_cast<unsigned char>(s[i])) || s[i] == '.')) {
        if (s[i] == '.')
            ++points;
        else
            ++digits;
        ++i;
    }
    // At least one digit is required, so "." or a lone sign fails.
    if (digits == 0 || points > 1)
        return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            ++i;
        std::size_t expDigits = 0;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
            ++i;
            ++expDigits;
        }
        if (expDigits == 0)
            return false;
    }
    // Anything left over, including an inner blank, rejects the text.
    if (i != s.size())
        return false;
    const char* start = s.c_str();
    if (*start == '+')
        ++start;
    double v = 0;
    // readDecimal also fails on a result beyond double range such as "1e400"; on any failure value
    // is left unchanged.
    if (!readDecimal(start, s.c_str() + s.size(), v))
        return false;
    value = v;
    return true;
}

} // namespace kerno

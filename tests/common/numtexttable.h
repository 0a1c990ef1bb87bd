// A table of number texts with their expected digits, checked by the desktop
// tests and by the web edition's test (the same table on both C++ libraries).
#pragma once

#include "model/numformat.h"
#include "model/numtext.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace kerno::test {

/** \brief One case: what was formatted, what came out, what was expected. */
struct NumberTextCase {
    // Label naming the function and its input, so a failing row can be found in the table.
    std::string what;
    std::string got;
    // Text both builds must produce, byte for byte, whatever their C++ library.
    std::string expected;
};

/** \brief Every case of the table, formatted by this build's library. */
inline std::vector<NumberTextCase> numberTextCases()
{
    const double inf = std::numeric_limits<double>::infinity();
    std::vector<NumberTextCase> c;
    // Takes the three texts by value and moves them into the new row.
    auto add = [&c](std::string what, std::string got, std::string expected) {
        c.push_back({std::move(what), std::move(got), std::move(expected)});
    };
    // shortest round trip, fixed or exponent form, whichever is shorter
    add("shortest 0", shortestText(0.0), "0");
    // Negative zero keeps its sign in the text, though it compares equal to 0.
    add("shortest -0", shortestText(-0.0), "-0");
    add("shortest 0.1", shortestText(0.1), "0.1");
    add("shortest 1/3", shortestText(1.0 / 3.0), "0.3333333333333333");
    add("shortest 2/3", shortestText(2.0 / 3.0), "0.6666666666666666");
    add("shortest -33.55931", shortestText(-33.55931), "-33.55931");
    add("shortest 0.1+0.2", shortestText(0.1 + 0.2), "0.30000000000000004");
    add("shortest 123456", shortestText(123456.0), "123456");
    // Exponent form is used when it is shorter: 1e6 gives '1e+06' (5 characters) against '1000000'
    // (7), while 123456 and 1234567 stay fixed because '1.23456e+05' and '1.234567e+06' are
    // longer; the exponent always has at least two digits, as printf writes it.
    add("shortest 1e6", shortestText(1e6), "1e+06");
    add("shortest 1234567", shortestText(1234567.0), "1234567");
    add("shortest 1e20", shortestText(1e20), "1e+20");
    add("shortest 1e-4", shortestText(1e-4), "1e-04");
    // A tie keeps fixed form: '0.001' and '1e-03' both have 5 characters and fixed is expected,
    // whereas 1e-4 gives '1e-04' (5) over '0.0001' (6).
    add("shortest 0.001", shortestText(0.001), "0.001");
    add("shortest 1.5e-7", shortestText(-1.5e-7), "-1.5e-07");
    add("shortest 5e-324", shortestText(5e-324), "5e-324");
    add("shortest max", shortestText(std::numeric_limits<double>::max()), "1.7976931348623157e+308");
    add("shortest 2^-1074*3", shortestText(1.5e-323), "1.5e-323");
    add("shortest 0.19929", shortestText(0.19929), "0.19929");
    add("shortest inf", shortestText(inf), "inf");
    add("shortest -inf", shortestText(-inf), "-inf");
    add("shortest nan", shortestText(std::nan("")), "nan");
    // Float overloads give the shortest text that rounds back to the float, so 4.1f is '4.1' and
    // not the longer digits of its double widening, and 1/3 needs only 8 digits.
    add("shortest float 4.1", shortestText(4.1f), "4.1");
    add("shortest float 7.1", shortestText(7.1f), "7.1");
    add("shortest float -33.55931", shortestText(-33.55931f), "-33.55931");
    add("shortest float 1/3", shortestText(1.0f / 3.0f), "0.33333334");
    add("shortest float 1e-10", shortestText(1e-10f), "1e-10");
    add("shortest float 16777216", shortestText(16777216.0f), "16777216");
    add("shortest float 0.1f", shortestText(0.1f), "0.1");
    // shortestFixedText never switches to exponent form, so 1e6 keeps all seven digits and 1e-4 is
    // 0.0001.
    add("fixed 1e6", shortestFixedText(1e6), "1000000");
    add("fixed 1e-4", shortestFixedText(1e-4), "0.0001");
    add("fixed 33.6", shortestFixedText(33.6), "33.6");
    add("fixed 5", shortestFixedText(5.0), "5");
    add("shortest 2^57+", shortestText(136187922956990592.0), "136187922956990592");
    add("shortest float 84667924480", shortestText(84667924480.0f), "84667924480");
    // precision in the styles of printf's %g, %e, %f
    add("general 15 1/3", generalText(1.0 / 3.0, 15), "0.333333333333333");
    // generalText rounds to the given count of significant digits as %g does: double(4.1f) is not
    // exactly 4.1, but at 7 digits with trailing zeros dropped it prints as 4.1.
    add("general 7 4.1f", generalText(double(4.1f), 7), "4.1");
    add("general 15 1e20", generalText(1e20, 15), "1e+20");
    add("general 15 -2.5e-7", generalText(-2.5e-7, 15), "-2.5e-07");
    add("scientific 5 123.456", scientificText(123.456, 5), "1.23456e+02");
    // Rounding may carry into the exponent: 9.6 with no decimals becomes 1e+01.
    add("scientific 0 9.6", scientificText(9.6, 0), "1e+01");
    add("scientific 2 0", scientificText(0.0, 2), "0.00e+00");
    add("fixed 2 12.5", fixedText(12.5, 2), "12.50");
    // Exact halves round to even: 0.125 and 0.375 are exact in binary, so they give 0.12 and 0.38,
    // and 2.5 with no decimals gives 2.
    add("fixed 2 0.125", fixedText(0.125, 2), "0.12");
    add("fixed 2 0.375", fixedText(0.375, 2), "0.38");
    add("fixed 0 2.5", fixedText(2.5, 0), "2");
    add("fixed 3 -1e-9", fixedText(-1e-9, 3), "-0.000");
    add("fixed 0 1e21", fixedText(1e21, 0), "1000000000000000000000");
    // the formats built on them
    add("FormatUsing 12.5", FormatUsing(12.5, "######.##"), "    12.50");
    add("FormatUsing -33.55931", FormatUsing(-33.55931, "######.##"), "   -33.56");
    add("FormatUsing 0.5", FormatUsing(0.5, "####.##"), "   0.50");
    // A value too wide for the mask comes out as one star per mask character, seven for '####.##'.
    add("FormatUsing 1234567", FormatUsing(1234567, "####.##"), "*******");
    add("FormatUsing 123.456 exp", FormatUsing(123.456, "#.######^^^^"), "0.123456E+03");
    add("FormatShort 2", FormatShort(2.0), "2");
    // FormatShort writes 2 and 7.1f plainly but 1/3 in exponent form with six mantissa digits.
    add("FormatShort 1/3", FormatShort(1.0 / 3.0), "0.333333E+00");
    add("FormatShort 7.1f", FormatShort(7.1f), "7.1");
    // decimalText drops the zero before the point, also after a minus sign, and writes a capital
    // E.
    add("decimalText 0.5", decimalText(0.5), ".5");
    add("decimalText -0.25", decimalText(-0.25), "-.25");
    add("decimalText 1e20", decimalText(1e20), "1E+20");
    double v = 0.123456;
    add("basnum2str 0.123456", basnum2str(v), ".1235");
    // reading
    auto read = [](const std::string& s) {
        // On refusal the lambda returns 'refused' and this starting value is never printed.
        double v = -1.0;
        // readDecimal gets the text as begin and end pointers; a successful read is shown in
        // shortest form.
        return readDecimal(s.data(), s.data() + s.size(), v) ? shortestText(v) : std::string("refused");
    };
    add("read 0.1", read("0.1"), "0.1");
    add("read -2.5e3", read("-2.5e3"), "-2500");
    add("read +.5", read("+.5"), "0.5");
    add("read 5.", read("5."), "5");
    // Out-of-range values, trailing characters, empty text, a lone point, 'inf' and an exponent
    // without digits are all expected to be refused.
    add("read 1e400", read("1e400"), "refused");
    add("read 1x", read("1x"), "refused");
    add("read empty", read(""), "refused");
    add("read .", read("."), "refused");
    add("read inf", read("inf"), "refused");
    add("read 1e", read("1e"), "refused");
    // The smallest normal double is read; a subnormal just below it and an underflowing 1e-400 are
    // expected to be refused.
    add("read 2.2250738585072014e-308", read("2.2250738585072014e-308"), "2.2250738585072014e-308");
    add("read subnormal", read("2.2250738585072011e-308"), "refused");
    add("read 1e-400", read("1e-400"), "refused");
    // 2^53 + 1 has no double and lies halfway, so the read is expected to give the even neighbour
    // 2^53.
    add("read 9007199254740993", read("9007199254740993"), "9007199254740992");
    add("read 0.30000000000000004", read("0.30000000000000004"), "0.30000000000000004");
    double parsed = 0;
    // Surrounding spaces and a comma as decimal separator are expected to be accepted.
    add("parseNumber 3,5", parseNumber(" 3,5 ", parsed) ? shortestText(parsed) : "refused", "3.5");
    return c;
}

/** \brief The cases whose text differs from the expected one. */
inline std::vector<NumberTextCase> numberTextFailures()
{
    // Each call builds the whole table again and keeps only the rows whose text differs.
    std::vector<NumberTextCase> bad;
    for (auto& c : numberTextCases())
        if (c.got != c.expected)
            bad.push_back(c);
    return bad;
}

} // namespace kerno::test

// Number texts in the "C" conventions whatever the process locale: the
// shortest text that reads back as the same number, texts with a precision in
// the styles of %g, %e and %f, and reading a decimal number. Every number text
// of the program goes through here, so the desktop programs and the web
// edition (whose C++ library has no floating-point to_chars or from_chars)
// write the same digits.
#pragma once

#include <string>

namespace kerno {

/** \brief Shortest text that reads back as exactly value: the fewest
 *  significant digits, written fixed ("0.25", "1234567") or in exponent form
 *  ("1e+20", "1.5e-07"), whichever is shorter (fixed on a tie); "." as the
 *  separator. "nan", "inf", "-inf" for the values that are no numbers. */
std::string shortestText(double value);
/** \brief The same for a single-precision value (4.1f gives "4.1"). */
std::string shortestText(float value);
/** \brief Shortest round-trip digits always in fixed form ("1000000", "0.0001"). */
std::string shortestFixedText(double value);

/** \brief value with precision significant digits in the style of %g. */
std::string generalText(double value, int precision);
/** \brief value with precision digits after the point in exponent form (%e). */
std::string scientificText(double value, int precision);
/** \brief value with precision digits after the point, fixed (%f). */
std::string fixedText(double value, int precision);

/** \brief Reads the whole of [first, last) as a decimal number: optional
 *  sign, digits with one optional ".", optional exponent. No blanks, no
 *  "inf" or "nan", no hexadecimal. False (value unchanged) otherwise, and for
 *  a number beyond the double range. The nearest double is taken. */
bool readDecimal(const char* first, const char* last, double& value);

} // namespace kerno

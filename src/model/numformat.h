// Number texts of tables, dialogs and axes: the decimal text of a number,
// mask formatting with pictures such as "######.##", the short form used by
// the input dialogs and the tidy axis ranges. No locale ever changes them.
#pragma once

#include <cstdint>
#include <string>

namespace kerno {

/** \brief Plain decimal text of a double: "." separator, no leading blank, no 0
 *  before the point for magnitudes below 1 (".5", "-.25"), no trailing zeros,
 *  15 significant digits, exponent form ("1E+20") outside the fixed range. */
std::string decimalText(double value);
/** \brief The same for a single-precision value, with 7 significant digits
 *  (so 4.1f reads "4.1"). */
std::string decimalText(float value);
/** \brief Decimal text of an integer, without blanks. */
std::string decimalText(int value);

/** \brief Formats with a mask of "#" (optional digit), "0" (forced digit), "."
 *  and an optional "E+00" exponent (mantissa below 1 when no digit stands before
 *  the point). "##.0" gives ".5" for 0.5 and "2.0" for 2. */
std::string formatMask(double value, const std::string& mask);

/** \brief Formats into a field described by a picture of "#", "." and a trailing
 *  "^^^^"; right-aligned, asterisks when the number does not fit. */
std::string FormatUsing(double value, const std::string& picture);

/** \brief The shorter of the plain decimal text and the exponent form
 *  "#.######^^^^" (0.123456E+03). */
std::string FormatShort(double value);
std::string FormatShort(float value);

/** \brief Widens [lo, hi] outward to whole multiples of a tidy step (1, 2 or 5
 *  times a power of ten) and returns the number of intervals in n. A range that
 *  is empty or not finite becomes a unit range with one interval. */
void NiceRange(double& lo, double& hi, std::int16_t& n);

/** \brief Rounds value to four decimals (halves away from zero), writes the
 *  rounded value back and returns its decimal text. */
std::string basnum2str(double& value);

/** \brief Reads a number typed by the user: optional blanks, sign, digits with
 *  "." (or ",") as the decimal separator, optional exponent. Empty text or any
 *  other character is not a number. */
bool parseNumber(const std::string& text, double& value);

} // namespace kerno

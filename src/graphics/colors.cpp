/*
 * Turns hue, saturation and lightness into a packed Rgb. Three HueLevel curves a third of the
 * circle apart give the channels of the pure hue. Lightness then scales each channel toward black
 * or white, and saturation blends the result with a grey of the same lightness. The result is red
 * + 256·green + 65536·blue, with each channel clamped to 0..255.
 */
#include "graphics/colors.h"

#include "model/numconv.h"

#include <cmath>

namespace kerno {

namespace {

/** |x| reduced to [0, 1] when above 1 (1 itself stays); non-finite values give 0. */
double foldUnit(double x)
{
    if (!std::isfinite(x))
        return 0.0;
    double a = std::fabs(x);
    if (a > 1.0)
        a -= vbInt(a);
    return a;
}

} // namespace

std::int16_t HueLevel(double h)
{
    const double a = foldUnit(h);
    // The bounds of the hue sectors are single-precision constants.
    const double sixth = static_cast<float>(1.0 / 6.0);
    const double half = static_cast<float>(0.5);
    const double twoThirds = static_cast<float>(2.0 / 3.0);
    double level = 0.0;
    if (a < sixth)
        level = a * 6.0 * 255.0;
    else if (a <= half)
        level = 255.0;
    else if (a <= twoThirds)
        level = (2.0 / 3.0 - a) * 6.0 * 255.0;
    else
        level = 0.0;
    return toInt16Sat(level);
}

Rgb ColorHLS(double hue, double saturation, double lightness)
{
    double h = std::isfinite(hue) ? std::fabs(hue) : 0.0;
    h -= vbInt(h);

    // Red reads the curve a third ahead and blue two thirds ahead. For hue 0, red gets
    // HueLevel(1/3) = 255, green gets HueLevel(0) = 0 and blue gets HueLevel(2/3) = 0.
    double c[3] = {double(HueLevel(h + 1.0 / 3.0)), double(HueLevel(h)),
                   double(HueLevel(h + 2.0 / 3.0))};

    const double L = foldUnit(lightness);
    for (double& v : c) {
        // Example with L = 0.75: a channel at 0 becomes 0 + 0.25·255/0.5 = 127.5 and a channel at
        // 255 stays 255. With L = 0.25 every channel is halved.
        if (L <= 0.5)
            v = 2.0 * L * v;
        else if (v < 255.0)
            v = v + (L - 0.5) * (255.0 - v) / 0.5;
        v = toInt16Sat(v);
    }

    const double grey = 255.0 * L;
    const double S = foldUnit(saturation);
    int out[3];
    for (int i = 0; i < 3; ++i) {
        const int v = toInt16Sat(grey + S * (c[i] - grey));
        out[i] = v < 0 ? 0 : (v > 255 ? 255 : v);
    }
    return out[0] + 256 * out[1] + 65536 * out[2];
}

} // namespace kerno

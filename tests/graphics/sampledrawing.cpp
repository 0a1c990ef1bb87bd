/*
 * Draws a two-panel figure on a GralCls whose figure is already started. The left panel shows the
 * effective potentials of a Woods-Saxon well plus a centrifugal term for l = 0 to 4, with a shaded
 * floor, a Fermi line and a flood-filled lobe. The right panel shows markers and plain, marked-up,
 * rotated and vector-font text. Each panel sets its own GralXMap and GralYMap before drawing. Pen,
 * colour and fill are state on g that later steps change and then restore, so the order of calls
 * matters.
 */
#include "sampledrawing.h"

#include "graphics/colors.h"
#include "graphics/gralcls.h"

#include <cmath>
#include <vector>

namespace kerno {

void drawSampleFigure(GralCls& g)
{
    // Left panel: a Woods-Saxon well with centrifugal barriers, r in fm, E in MeV.
    g.GralXMap(3.5, 17.5, 0, 10);
    // From here the left panel works in data units: r from 0 to 10 fm spans 3.5 to 17.5 cm, and V
    // from -60 to 20 MeV spans 3 to 18 cm.
    g.GralYMap(3, 18, -60, 20);
    g.GralPen(1, 0);
    g.GralColor(0);
    g.GralOaxis(0, 10, -60, 5, 2, false, true, "r (fm)");
    g.GralVaxis(-60, 20, 0, 4, 2, false, true, "V_{eff}(r) (MeV)");
    // Negative tick lengths put the ticks on the other side of the axis, as the axis tests check.
    // With labels off, these two axes only close the frame.
    g.GralOaxis(0, 10, 20, 5, -2, false, false, "");
    g.GralVaxis(-60, 20, 10, 4, -2, false, false, "");

    // The forbidden region under the well's bottom, as the level diagram shades it.
    g.GralFillStyle(0);
    g.GralFillColor(rgb(192, 192, 192));
    g.GralBox(0, -60, 10, -52);
    // Restoring white fill and style 1 keeps later drawing, such as the right panel's GralBox,
    // from taking on the grey fill.
    g.GralFillColor(rgb(255, 255, 255));
    g.GralFillStyle(1);

    const int n = 200;
    std::vector<double> r(n + 1), v(n + 1);
    for (int l = 0; l <= 4; ++l) {
        for (int i = 0; i <= n; ++i) {
            r[std::size_t(i)] = 10.0 * i / n;
            // Clamping r at 1e-3 avoids dividing by zero at the origin. There the centrifugal term
            // for l > 0 is far above 20 MeV, and GralDrawClip cuts it at the window edge. Example:
            // l = 1, r = 2 fm gives -52/(1+e^-4.2) ≈ -51.2, plus 20.7·2/4 = 10.35, about -40.9
            // MeV.
            const double x = std::max(r[std::size_t(i)], 1e-3);
            v[std::size_t(i)] = -52.0 / (1.0 + std::exp((x - 4.1) / 0.5)) + 20.7 * l * (l + 1) / (x * x);
        }
        g.GralColor(l == 0 ? 0 : ColorHLS(l / 5.0, 1.0, 0.4));
        g.GralPen(l == 0 ? 2 : 1, 0);
        g.GralDrawClip(r, v, n + 1, 0.0, 10.0, -60.0, 20.0);
    }
    g.GralPen(1, 1);
    g.GralColor(0);
    g.GralLine(0, -9.1, 10, -9.1);
    g.GralPen(1, 0);
    g.GralWPrint(9.8, -7.5, 2, 0, 9, "E_{F}");

    // A wave-function lobe over the level at -30 MeV, filled up to its outline.
    const double e0 = -30;
    std::vector<double> lr, lu;
    for (int i = 0; i <= 60; ++i) {
        const double x = 6.0 * i / 60;
        lr.push_back(x);
        lu.push_back(e0 + 14.0 * std::sin(M_PI * x / 6.0) * std::exp(-0.15 * x));
    }
    g.GralColor(kSampleLobeBorder);
    g.GralDraw(lr, lu, int(lr.size()));
    // Drawing the level in the border colour closes the outline that the flood fill stops at,
    // because sin(πx/6) meets it at x = 0 and x = 6.
    g.GralLine(0, e0, 6, e0);
    g.GralFillStyle(0);
    g.GralFillColor(ColorHLS(0.58, 0.8, 0.75));
    // At the seed x = 2.5 the curve is -30 + 14·0.966·0.687 ≈ -20.7, so e0 + 5 = -25 lies inside
    // the lobe.
    g.GralFill(2.5, e0 + 5, kSampleLobeBorder);
    g.GralFillStyle(1);
    g.GralColor(0);
    g.GralLine(0, e0, 6, e0);
    g.GralWPrint(6.2, e0, 0, 0, 9, "1s_{1/2}");

    // Right panel: markers, marked-up and turned text, the vector font.
    g.GralXMap(19.5, 28.5, 0, 9);
    g.GralYMap(3, 18, 0, 15);
    g.GralColor(0);
    g.GralBox(0, 0, 9, 15);
    for (int type = 1; type <= 10; ++type) {
        g.GralMakeMark(1.5f, std::int16_t(type));
        g.GralColor(ColorHLS((type - 1) / 10.0, 1.0, 0.35));
        g.GralMark(0.9 * type - 0.4, 13.8);
    }
    g.GralColor(0);
    g.GralWPrint(4.5, 12.3, 1, 0, 10, "^{40}Ca_{20}   V_{p0}   \\\\a\\\\b\\\\g  10^{-3}");
    for (int a : {0, 30, 60, 90}) {
        g.GralColor(ColorHLS(a / 120.0, 1.0, 0.3));
        g.GralWPrint(1.0, 2.0, 0, a, 10, "rotated text");
    }
    g.GralColor(0);
    g.GralWPrint(8.2, 6.0, 1, -90, 10, "reads downwards");
    g.GralPrint(4.5, 9.8, 1, 0, 9, "Vector font: A-Z 0-9");
    g.GralPrint(4.5, 8.6, 1, 0, 9, "E_{n} = \\\\w(n+3/2)");
    g.GralPrint(6.5, 3.0, 1, 45, 8, "turned 45");
    g.GralColor(rgb(0, 0, 160));
    g.GralPen(1, 2);
    g.GralLine(0.5, 7.5, 8.5, 7.5);
    g.GralPen(1, 0);
    g.GralColor(0);
    // Placed in page units taken from PageW and PageH, not in the panel's data mapping.
    g.GralWinPrintString(g.PageW() / 2, g.PageH() - 120, 1, 0, 12, 0, "Sample figure: the plotting library at work");
    g.GralRefresh();
}

} // namespace kerno

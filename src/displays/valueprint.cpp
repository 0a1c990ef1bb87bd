#include "displays/valueprint.h"

#include "graphics/gralcls.h"
#include "model/elements.h"
#include "model/model.h"
#include "model/numformat.h"
#include "model/presets.h"

#include <string>

namespace kerno {

void PrintValues(GralCls& g, const Model& model, double x1, double y1, double x2, double y2)
{
    g.GralXMap(x1, x2, x1, x2);
    g.GralYMap(y1, y2, y1, y2);

    const int shape = (model.PotType >= 1 && model.PotType <= 5) ? model.PotType : 0;
    const bool woodsSaxon = shape == Shape::WoodsSaxon;
    const int n = woodsSaxon ? 7 : 6;
    const double dy = (y1 - y2) / n;
    const double cw = (x2 - x1) / 3;
    constexpr double size = 18;
    auto rowY = [&](int i) { return y1 - i * dy; };

    g.GralWPrint(x1, rowY(1), 0, 0, size, model.CapTxt[1] + ": " + nucleusLabel(model.ZPro, model.NNeu));
    g.GralWPrint(x1, rowY(2), 0, 0, size, model.PotTitle[std::size_t(shape)]);
    g.GralWPrint(x1, rowY(3), 0, 0, size, model.CapTxt[17] + ": ");

    if (shape == 0)
        return;
    const int count = woodsSaxon ? 6 : 3;
    for (int p = 1; p <= count; ++p) {
        const double y = rowY(4 + (p - 1) / 2);
        // the first of a pair one column in from the second, with a margin of 1 cm
        const bool first = p % 2 == 1;
        const double xName = first ? x2 - 2 * cw - 1 : x2 - cw;
        const double xValue = first ? x2 - cw - 1 : x2;
        const auto pp = std::size_t(p);
        const auto ss = std::size_t(shape);
        g.GralWPrint(xName, y, 0, 0, size, model.ParLbl[pp][ss]);
        g.GralWPrint(xValue, y, 2, 0, size, FormatUsing(double(model.ParTab[pp][ss]), "####.##"));
    }
    // the Woods-Saxon layout's last row names the parameter set in force
    if (woodsSaxon)
        g.GralWPrint(x1, rowY(n), 0, 0, size, parameterSetLine(model));
}

} // namespace kerno

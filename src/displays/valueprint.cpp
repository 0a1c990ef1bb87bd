/*
 * Writes the model's nucleus, potential shape and parameters into figures and titles. PrintValues
 * lays them out as a table inside a box. modelSummary builds a one-line text, which PrintModelLine
 * prints in mark-up and searchCaption uses in plain form. parameterText formats each value for
 * that line. Both printing functions reset g's mappings, so callers must set their own mapping
 * afterwards.
 */
#include "displays/valueprint.h"

#include "graphics/gralcls.h"
#include "model/elements.h"
#include "model/model.h"
#include "model/numformat.h"

#include "model/texts.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace kerno {

void PrintValues(GralCls& g, const Model& model, double x1, double y1, double x2, double y2)
{
    // Each box axis is mapped onto itself, so the coordinates below stay page centimetres.
    g.GralXMap(x1, x2, x1, x2);
    g.GralYMap(y1, y2, y1, y2);

    // A PotType outside 1..5 becomes 0: title 0 is printed and the function stops after the third
    // row.
    const int shape = (model.PotType >= 1 && model.PotType <= 5) ? model.PotType : 0;
    const bool woodsSaxon = shape == Shape::WoodsSaxon;
    const int n = woodsSaxon ? 7 : 6;
    // For example, y1 = 18, y2 = 4 and seven rows give dy = 2, with row 1 at 16.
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
        // Parameters go two to a row from row 4: p = 1, 2 on row 4, p = 3, 4 on row 5 and p = 5, 6
        // on row 6.
        const double y = rowY(4 + (p - 1) / 2);
        // the first of a pair one column in from the second, with a margin of 1 cm
        const bool first = p % 2 == 1;
        // With x1 = 0 and x2 = 12, cw = 4: the first name sits at 3 and its value at 7, and the
        // second name at 8 and its value at 12.
        const double xName = first ? x2 - 2 * cw - 1 : x2 - cw;
        const double xValue = first ? x2 - cw - 1 : x2;
        const auto pp = std::size_t(p);
        const auto ss = std::size_t(shape);
        g.GralWPrint(xName, y, 0, 0, size, model.ParLbl[pp][ss]);
        g.GralWPrint(xValue, y, 2, 0, size, FormatUsing(double(model.ParTab[pp][ss]), "####.##"));
    }
}

namespace {

std::string parameterText(float value)
{
    const double v = double(value);
    if (!std::isfinite(v))
        return "?";
    // The 1e6 bound keeps the cast within long long. For example, 60 gives "60" and 0.5 gives
    // "0.50".
    if (v == std::floor(v) && std::fabs(v) < 1e6)
        return std::to_string(static_cast<long long>(v));
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}

} // namespace

std::string modelSummary(const Model& model, SummaryText form)
{
    std::string sym = elementSymbol(model.ZPro);
    // A leading blank of the symbol is removed, so the plain form reads "208Pb".
    if (!sym.empty() && sym.front() == ' ')
        sym.erase(0, 1);
    std::string out = form == SummaryText::Markup ? nucleusLabel(model.ZPro, model.NNeu)
                                                   : std::to_string(model.ANuc) + sym;
    const int shape = model.PotType;
    if (shape < 1 || shape > 5)
        return out;
    // The table is indexed by shape; entry 0 is never read because the shape was checked above.
    static constexpr Txt kShapeItem[6] = {Txt::Count_, Txt::PotMnuImp, Txt::PotMnuBuc, Txt::PotMnuOsc,
                                          Txt::PotMnuTrn, Txt::PotMnuSxn};
    std::string name;
    for (const char c : text(kShapeItem[shape], model.Lang))
        if (c != '&')
            name += c;
    out += ", " + name + " ";
    const int count = model.parameterCount();
    for (int p = 1; p <= count; ++p) {
        if (p > 1)
            out += " / ";
        out += parameterText(model.ParTab[std::size_t(p)][std::size_t(shape)]);
    }
    return out;
}

void PrintModelLine(GralCls& g, const Model& model, double x, double y, int justification, double size)
{
    g.GralXMap(0, 1, 0, 1);
    g.GralYMap(0, 1, 0, 1);
    g.GralWPrint(x, y, justification, 0, size, modelSummary(model, SummaryText::Markup));
}

} // namespace kerno

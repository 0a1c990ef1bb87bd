// The operations of a recording surface as text, one line each, with every
// number in its shortest round-trip form: two builds that draw the same
// figure write the same text, whatever their C++ library.
#pragma once

#include "model/numtext.h"
#include "recordingsurface.h"

#include <string>
#include <vector>

namespace kerno::test {

inline std::string recordText(const std::vector<Op>& ops)
{
    static const char* const kNames[] = {"line", "box", "filledbox", "circle", "polygon", "text", "fill", "clear",
                                         "show", "hide", "refresh", "place", "paint", "enddoc", "orientation"};
    std::string out;
    auto num = [&out](double v) {
        out += ' ';
        out += shortestText(v);
    };
    for (const Op& op : ops) {
        out += kNames[op.kind];
        num(op.x1);
        num(op.y1);
        num(op.x2);
        num(op.y2);
        for (const PagePoint& p : op.points) {
            num(p.x);
            num(p.y);
        }
        if (op.kind == Op::Text) {
            out += " [" + op.text + "]";
            num(op.angle);
        }
        num(op.colour);
        const SurfaceAttributes& a = op.attr;
        out += " |";
        num(a.foreColor);
        num(a.fillColor);
        num(a.backColor);
        num(a.fillStyle);
        num(a.drawWidth);
        num(a.drawStyle);
        out += ' ' + a.fontName;
        num(a.fontSize);
        out += a.fontBold ? " bold" : " regular";
        out += '\n';
    }
    return out;
}

} // namespace kerno::test

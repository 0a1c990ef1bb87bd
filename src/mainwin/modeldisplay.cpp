#include "mainwin/modeldisplay.h"

#include "mainwin/printmarkup.h"
#include "platform/windowfont.h"
#include "model/elements.h"
#include "model/model.h"
#include "model/numformat.h"
#include "model/presets.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace kerno {

namespace {

constexpr qreal kTextSize = 11.0;    // headings, shape and parameter names
constexpr qreal kNucleusSize = 16.0; // the nucleus label

/** Everything the display needs, measured once for both drawing and layout. */
struct Geometry {
    qreal unit = 0;       // U: the column's width / 23
    qreal pad = 0;        // inner margin of a panel
    qreal line = 0;       // height of a text line at kTextSize
    qreal ascent = 0;
    qreal rowStep = 0;    // distance of two parameter rows
    qreal nucleusTop = 0; // cell top of the nucleus label, from the top of its panel
    qreal nucleusHeight = 0;
    ModelDisplayAreas areas;
};

QString headingWithColon(const Model& model, int n)
{
    return QString::fromStdString(model.CapTxt[std::size_t(n)]) + QLatin1Char(':');
}

/** CapTxt(2) followed by the shape title from its colon: "Forma del Potenziale: Saxon-Woods". */
QString shapeText(const Model& model)
{
    const int s = model.PotType;
    const std::string title = s >= 0 && s <= 5 ? model.PotTitle[std::size_t(s)] : std::string();
    const auto colon = title.find(':');
    const std::string tail = colon == std::string::npos ? std::string() : title.substr(colon);
    return QString::fromStdString(model.CapTxt[2] + tail);
}

QFont textFont(bool bold = false)
{
    QFont f = windowFont(int(kTextSize));
    f.setBold(bold);
    return f;
}

Geometry measure(const QPaintDevice* device, const Model& model, const QRect& area, bool compact = false)
{
    Geometry g;
    const QFontMetricsF fm(textFont(), device);
    g.unit = area.width() / 23.0;
    g.line = fm.height();
    g.ascent = fm.ascent();
    g.pad = compact ? 3.0 : std::max<qreal>(6.0, g.unit * 0.5);
    g.rowStep = compact ? std::round(g.line * 1.15) : std::round(g.line * 1.45);

    // The nucleus label: its superscript rises above the cell top, so its
    // cell is put below the heading by that much.
    const MarkupLayout nuc = layoutMarkup(textFont(), device, 0, 0, 0, kNucleusSize, 0,
                                          QString::fromStdString(nucleusLabel(model.ZPro, model.NNeu)));
    const qreal rise = std::max<qreal>(0.0, -nuc.bounds.top());
    g.nucleusTop = g.pad + g.line + g.pad * 0.5 + rise;
    g.nucleusHeight = nuc.bounds.height();

    const int left = area.left();
    const int width = area.width();
    const qreal gap = compact ? 3.0 : std::max<qreal>(6.0, g.unit * 0.6);
    qreal y = area.top();

    const qreal nucleusH = g.nucleusTop - rise + g.nucleusHeight + g.pad;
    g.areas.nucleus = QRect(left, int(std::lround(y)), width, int(std::lround(nucleusH)));
    y = g.areas.nucleus.bottom() + 1 + gap;

    const qreal shapeH = g.pad + g.line + g.pad;
    g.areas.shape = QRect(left, int(std::lround(y)), width, int(std::lround(shapeH)));
    y = g.areas.shape.bottom() + 1 + gap;

    // three rows of values, and for Woods-Saxon the row of the parameter set
    const int rows = parameterSetLine(model).empty() ? 3 : 4;
    const qreal paramH = g.pad + g.line + g.pad * 0.5 + rows * g.rowStep + g.pad * 0.5;
    g.areas.parameters = QRect(left, int(std::lround(y)), width, int(std::lround(paramH)));
    // A short window gets the panels packed closer rather than cut.
    if (!compact && g.areas.parameters.bottom() > area.bottom())
        return measure(device, model, area, true);
    return g;
}

void drawText(QPainter& p, const QFont& font, qreal x, qreal top, const QString& text)
{
    p.setFont(font);
    const QFontMetricsF fm(font, p.device());
    p.drawText(QPointF(x, top + fm.ascent()), text);
}

} // namespace

ModelDisplayTexts modelDisplayTexts(const Model& model)
{
    ModelDisplayTexts t;
    t.nucleusHeading = headingWithColon(model, 1);
    t.nucleusLabel = QString::fromStdString(nucleusLabel(model.ZPro, model.NNeu));
    t.shape = shapeText(model);
    t.parameterHeading = headingWithColon(model, 3);
    const int s = model.PotType;
    const int count = (s >= 1 && s <= 5) ? model.parameterCount() : 0;
    for (int i = 1; i <= count; ++i) {
        t.parameterNames << QString::fromStdString(model.ParLbl[std::size_t(i)][std::size_t(s)]);
        t.parameterValues << QString::fromStdString(
                                 FormatUsing(double(model.ParTab[std::size_t(i)][std::size_t(s)]), "####.##"))
                                 .trimmed();
    }
    t.parameterSet = QString::fromStdString(parameterSetLine(model));
    return t;
}

ModelDisplayAreas modelDisplayLayout(const QPainter& painter, const Model& model, const QRect& area)
{
    return measure(painter.device(), model, area).areas;
}

ModelDisplayAreas drawModelDisplay(QPainter& p, const Model& model, const QRect& area)
{
    const Geometry g = measure(p.device(), model, area);
    const ModelDisplayAreas& a = g.areas;
    const ModelDisplayTexts t = modelDisplayTexts(model);
    p.save();
    p.setPen(Qt::black);
    const QFont plain = textFont();
    const QFont bold = textFont(true);

    // Panel 1: the nucleus.
    DrawPanel(p, a.nucleus.left(), a.nucleus.top(), a.nucleus.right(), a.nucleus.bottom(), 2);
    drawText(p, bold, a.nucleus.left() + g.pad, a.nucleus.top() + g.pad, t.nucleusHeading);
    p.setFont(plain);
    PrintMarkup(p, a.nucleus.left() + a.nucleus.width() / 2.0, a.nucleus.top() + g.nucleusTop, 1, kNucleusSize, 0,
                t.nucleusLabel);

    // Panel 2: the shape; a long title is set smaller rather than cut.
    DrawPanel(p, a.shape.left(), a.shape.top(), a.shape.right(), a.shape.bottom(), 2);
    {
        QFont f = plain;
        const qreal room = a.shape.width() - 2 * g.pad;
        for (qreal size = kTextSize; size >= 7.0; size -= 0.5) {
            f.setPointSizeF(size);
            if (QFontMetricsF(f, p.device()).horizontalAdvance(t.shape) <= room)
                break;
        }
        const qreal h = QFontMetricsF(f, p.device()).height();
        drawText(p, f, a.shape.left() + g.pad, a.shape.top() + (a.shape.height() - h) / 2.0, t.shape);
    }

    // Panel 3: the parameters, 1 to 3 in the first group and 4 to 6 beside them.
    DrawPanel(p, a.parameters.left(), a.parameters.top(), a.parameters.right(), a.parameters.bottom(), 2);
    drawText(p, bold, a.parameters.left() + g.pad, a.parameters.top() + g.pad, t.parameterHeading);
    const qreal groupWidth = (a.parameters.width() - 2 * g.pad) / 2.0;
    const qreal firstRow = a.parameters.top() + g.pad + g.line + g.pad * 0.5 + (g.rowStep - g.line) / 2.0;
    p.setFont(plain);
    const QFontMetricsF fm(plain, p.device());
    for (int k = 0; k < t.parameterNames.size(); ++k) {
        const int group = k / 3;
        const int row = k % 3;
        const qreal x = a.parameters.left() + g.pad + group * groupWidth + g.pad;
        const qreal top = firstRow + row * g.rowStep;
        PrintMarkup(p, x, top, 0, kTextSize, 0, t.parameterNames[k]);
        const QString& value = t.parameterValues[k];
        const qreal right = a.parameters.left() + g.pad + (group + 1) * groupWidth - 2 * g.pad;
        p.drawText(QPointF(right - fm.horizontalAdvance(value), top + fm.ascent()), value);
    }
    // the parameter set under the values; a long name is set smaller rather than cut
    if (!t.parameterSet.isEmpty()) {
        QFont f = plain;
        const qreal room = a.parameters.width() - 3 * g.pad;
        for (qreal size = kTextSize; size >= 7.0; size -= 0.5) {
            f.setPointSizeF(size);
            if (QFontMetricsF(f, p.device()).horizontalAdvance(t.parameterSet) <= room)
                break;
        }
        drawText(p, f, a.parameters.left() + 2 * g.pad, firstRow + 3 * g.rowStep, t.parameterSet);
    }
    p.restore();
    return a;
}

} // namespace kerno

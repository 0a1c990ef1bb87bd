// Marked-up labels and bevelled panels: what is printed where, at which size,
// and what lands on the pixels.
#include "mainwin/printmarkup.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QtTest>

using namespace kerno;

namespace {

// Scripts are laid out at three quarters of this size, 9 points.
constexpr qreal kSize = 12.0;

// The family is fixed so that advances and ink positions are the same from run to run.
QFont pinnedFont()
{
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPointSizeF(kSize);
    return f;
}

// The fill colour matches the default background of inkBounds.
QImage blank(int w = 400, int h = 120)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(QColor(200, 200, 200));
    return img;
}

/** Bounding box of every pixel that is not the background. */
QRect inkBounds(const QImage& img, QColor background = QColor(200, 200, 200))
{
    // The rectangle starts null, and uniting with a null rectangle yields the other one. An image
    // with nothing drawn therefore gives an empty result, which badSizeDrawsNothing and
    // greekIsDrawn rely on.
    QRect r;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixelColor(x, y) != background)
                r = r.united(QRect(x, y, 1, 1));
    return r;
}

} // namespace

class TestPrintMarkup : public QObject {
    Q_OBJECT
private slots:
    void markup_data();
    void markup();
    void scriptOffsets();
    void symbolLetters_data();
    void symbolLetters();
    void justification_data();
    void justification();
    void appendedBlankMeasured();
    void boldWidens();
    void drawsInsideLayoutAndRestoresFont();
    void subscriptInkBelowBaseline();
    void greekIsDrawn();
    void badSizeDrawsNothing();
    void panelStyles_data();
    void panelStyles();
    void panelCornersInAnyOrder();
    void panelCellsAndTitle();
    void printAtCell();
};

// Each case: the marked-up text; the characters printed (the appended blank
// last); per character its level ('0' base, '^' raised, '_' lowered) and
// whether it comes from the Symbol column ('s') or the text font ('t').
void TestPrintMarkup::markup_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("printed");
    QTest::addColumn<QString>("levels");
    QTest::addColumn<QString>("columns");

    QTest::newRow("V_{p0}") << "V_{p0}" << "Vp0 " << "0__0" << "tttt";
    QTest::newRow("script ends after one character") << "x^2y" << "x2y " << "0^00" << "tttt";
    // Braces carry a script over a whole group. "40" is raised, "Ca" sits on the base line, "20"
    // is lowered, and the blank returns to base.
    QTest::newRow("nucleus label") << "^{40}Ca_{20}" << "40Ca20 " << "^^00__0" << "ttttttt";
    // A doubled marker prints one literal copy and changes no level.
    QTest::newRow("two carets print one") << "a^^b" << "a^b " << "0000" << "tttt";
    QTest::newRow("two underscores print one") << "a__b" << "a_b " << "0000" << "tttt";
    QTest::newRow("two opening braces print one") << "{{c" << "{c " << "000" << "ttt";
    QTest::newRow("two closing braces print one") << "c}}" << "c} " << "000" << "ttt";
    // Inside the group, "}}" prints one literal brace, so a, } and b are all raised until the
    // single closing brace.
    QTest::newRow("literal brace inside a script group") << "x^{a}}b}" << "xa}b " << "0^^^0" << "ttttt";
    QTest::newRow("lone backslash is printed") << "\\x" << "\\x " << "000" << "ttt";
    // In the C++ source "\\\\" is two backslashes. They switch only the next letter to Symbol, so
    // "a" prints as alpha and "b" stays plain.
    QTest::newRow("two backslashes: next letter in Symbol") << "\\\\ab" << QString::fromUtf8("\u03B1b ")
                                                          << "000" << "stt";
    // Inside a group the Symbol switch lasts until the group closes: "ab" becomes alpha beta, and
    // "c" after the brace is plain.
    QTest::newRow("Symbol to the end of the group") << "{\\\\ab}c" << QString::fromUtf8("\u03B1\u03B2c ") << "0000"
                                                   << "sstt";
    QTest::newRow("Greek subscript") << "r_{\\\\m}" << QString::fromUtf8("r\u03BC ") << "0_0" << "tst";
    // A caret with nothing after it still raises the appended blank.
    QTest::newRow("trailing caret raises the blank") << "x^" << "x " << "0^" << "tt";
    // Even empty text yields the one appended blank.
    QTest::newRow("empty text") << "" << " " << "0" << "t";
}

void TestPrintMarkup::markup()
{
    QFETCH(QString, text);
    QFETCH(QString, printed);
    QFETCH(QString, levels);
    QFETCH(QString, columns);
    QImage img = blank();
    // The arguments read as the font, the paint device for measuring, reference x 10 and y 40,
    // justification 0, the size, and 0 for the bold argument.
    const MarkupLayout l = layoutMarkup(pinnedFont(), &img, 10, 40, 0, kSize, 0, text);
    QString got, gotLevels, gotColumns;
    for (const MarkupGlyph& g : l.glyphs) {
        got += g.text;
        // Scripts move by 3.2 px up or 8 px down (see scriptOffsets), so a half-pixel threshold
        // separates the three levels.
        const qreal dy = g.topLeft.y() - 40;
        gotLevels += dy < -0.5 ? QLatin1Char('^') : dy > 0.5 ? QLatin1Char('_') : QLatin1Char('0');
        gotColumns += g.symbol ? QLatin1Char('s') : QLatin1Char('t');
        // a script is printed at three quarters of the size, everything else at full size
        const bool scripted = std::abs(dy) > 0.5;
        // At 12 points a scripted character is expected at 9.
        QCOMPARE(g.pointSize, scripted ? 0.75 * kSize : kSize);
    }
    QCOMPARE(got, printed);
    QCOMPARE(gotLevels, levels);
    QCOMPARE(gotColumns, columns);
}

void TestPrintMarkup::scriptOffsets()
{
    // With 20 twips per point a superscript rises by a fifth and a subscript
    // drops by half of the nominal size: at 96 dots per inch and 12 points,
    // 48 twips = 3.2 pixels up and 120 twips = 8 pixels down.
    QImage img = blank();
    // Offsets in twips turn into pixels through the vertical DPI. The expected 3.2 and 8 hold only
    // at 96.
    QCOMPARE(img.logicalDpiY(), 96);
    const MarkupLayout l = layoutMarkup(pinnedFont(), &img, 0, 50, 0, kSize, 0, "x^2_3");
    // "x^2_3" gives x, the raised 2, the lowered 3 and the blank.
    QCOMPARE(l.glyphs.size(), std::size_t(4));
    QVERIFY(std::abs(l.glyphs[1].topLeft.y() - (50 - 3.2)) < 1e-9);
    QVERIFY(std::abs(l.glyphs[2].topLeft.y() - (50 + 8.0)) < 1e-9);
    // a subscript right after a superscript stands under it
    QVERIFY(std::abs(l.glyphs[2].topLeft.x() - l.glyphs[1].topLeft.x()) < 1e-9);
    // The blank after the stacked pair starts where the superscript ends.
    QVERIFY(std::abs(l.glyphs[3].topLeft.x() - (l.glyphs[1].topLeft.x() + l.glyphs[1].advance)) < 1e-9);
    // a smaller character is narrower than the same one at full size
    const MarkupLayout full = layoutMarkup(pinnedFont(), &img, 0, 50, 0, kSize, 0, "2");
    QVERIFY(l.glyphs[1].advance < full.glyphs[0].advance);
}

void TestPrintMarkup::symbolLetters_data()
{
    // Each letter has its Greek code point; digits pass through unchanged, and '-' becomes the
    // minus sign U+2212.
    QTest::addColumn<QChar>("code");
    QTest::addColumn<int>("unicode");
    QTest::newRow("a alpha") << QChar('a') << 0x03B1;
    QTest::newRow("b beta") << QChar('b') << 0x03B2;
    QTest::newRow("g gamma") << QChar('g') << 0x03B3;
    QTest::newRow("d delta") << QChar('d') << 0x03B4;
    QTest::newRow("m mu") << QChar('m') << 0x03BC;
    QTest::newRow("p pi") << QChar('p') << 0x03C0;
    QTest::newRow("r rho") << QChar('r') << 0x03C1;
    QTest::newRow("s sigma") << QChar('s') << 0x03C3;
    QTest::newRow("w omega") << QChar('w') << 0x03C9;
    QTest::newRow("q theta") << QChar('q') << 0x03B8;
    QTest::newRow("f phi") << QChar('f') << 0x03C6;
    QTest::newRow("c chi") << QChar('c') << 0x03C7;
    QTest::newRow("D Delta") << QChar('D') << 0x0394;
    QTest::newRow("W Omega") << QChar('W') << 0x03A9;
    QTest::newRow("S Sigma") << QChar('S') << 0x03A3;
    QTest::newRow("digit unchanged") << QChar('3') << int('3');
    QTest::newRow("minus sign") << QChar('-') << 0x2212;
}

void TestPrintMarkup::symbolLetters()
{
    QFETCH(QChar, code);
    QFETCH(int, unicode);
    QCOMPARE(int(symbolCharacter(code).unicode()), unicode);
    QImage img = blank();
    // "\\\\" in the source is the two-backslash prefix that sends the following character to the
    // Symbol column.
    const MarkupLayout l = layoutMarkup(pinnedFont(), &img, 0, 0, 0, kSize, 0, QStringLiteral("\\\\") + code);
    QCOMPARE(l.glyphs.front().text, QString(QChar(unicode)));
    // The glyph keeps the letter it was written as, beside the Greek text it prints.
    QCOMPARE(l.glyphs.front().source, code);
    // printed in the text font, so it shares the text's baseline
    QCOMPARE(l.glyphs.front().topLeft.y(), 0.0);
}

void TestPrintMarkup::justification_data()
{
    QTest::addColumn<int>("justification");
    QTest::addColumn<double>("k");
    // k is the share of the width the start moves left. For a 40 px text, middle justification at
    // x 200 starts at 180 and end justification at 160.
    QTest::newRow("start") << 0 << 0.0;
    QTest::newRow("middle") << 1 << -0.5;
    QTest::newRow("end") << 2 << -1.0;
    // 6 is not among the values 1 and 2, and it lays out like 0.
    QTest::newRow("6 starts too") << 6 << 0.0;
}

void TestPrintMarkup::justification()
{
    QFETCH(int, justification);
    QFETCH(double, k);
    QImage img = blank();
    const MarkupLayout l = layoutMarkup(pinnedFont(), &img, 200, 30, justification, kSize, 0, "V_{pso}");
    // A non-trivial width keeps the three offsets distinguishable.
    QVERIFY(l.width > 20);
    QCOMPARE(l.start.x(), 200 + k * l.width);
    QCOMPARE(l.glyphs.front().topLeft.x(), l.start.x());
}

void TestPrintMarkup::appendedBlankMeasured()
{
    // Right-aligned text ends, blank included, at the reference point (less
    // the unit the measure takes off and the rounding of each character).
    QImage img = blank();
    const QString text = "R_{0}";
    const MarkupLayout l = layoutMarkup(pinnedFont(), &img, 300, 30, 2, kSize, 0, text);
    const MarkupGlyph& last = l.glyphs.back();
    QCOMPARE(last.text, QStringLiteral(" "));
    // The right edge is the blank's start plus its advance, which justification 2 brings to within
    // 2 px of 300.
    const qreal end = last.topLeft.x() + last.advance;
    QVERIFY2(std::abs(end - 300) <= 2.0, qPrintable(QString::number(end)));
    // and the blank is worth its width: the text's own ink ends well before x
    const qreal blankWidth = QFontMetricsF(pinnedFont(), &img).horizontalAdvance(QLatin1Char(' '));
    // If the blank were left out of the width, it would start at about 300 and fail this check.
    QVERIFY(last.topLeft.x() < 300 - blankWidth + 2.0);
}

void TestPrintMarkup::boldWidens()
{
    QImage img = blank();
    const MarkupLayout plain = layoutMarkup(pinnedFont(), &img, 0, 0, 0, kSize, 0, "bbbrrrttt");
    // With -1 as the bold argument the same letters take more room.
    const MarkupLayout bold = layoutMarkup(pinnedFont(), &img, 0, 0, 0, kSize, -1, "bbbrrrttt");
    QVERIFY(bold.width > plain.width);
}

void TestPrintMarkup::drawsInsideLayoutAndRestoresFont()
{
    QImage img = blank();
    QPainter p(&img);
    QFont f = pinnedFont();
    f.setPointSizeF(9);
    p.setFont(f);
    p.setPen(Qt::black);
    // Size 12 and bold argument 1 are passed while the painter holds a 9-point plain font.
    // Afterwards that font must be back: size, weight and family.
    const MarkupLayout l = PrintMarkup(p, 20, 30, 0, kSize, 1, "^{40}Ca_{20}");
    QCOMPARE(p.font().pointSizeF(), 9.0);
    QCOMPARE(p.font().bold(), false);
    QCOMPARE(p.font().family(), f.family());
    p.end();
    const QRect ink = inkBounds(img);
    QVERIFY(!ink.isEmpty());
    // The reported bounds, widened by one pixel for antialiasing, have to hold every pixel drawn.
    QVERIFY2(l.bounds.adjusted(-1, -1, 1, 1).contains(QRectF(ink)),
             qPrintable(QStringLiteral("ink %1,%2 %3x%4").arg(ink.x()).arg(ink.y()).arg(ink.width()).arg(ink.height())));
    // the superscript rises above the cell top of the text
    QVERIFY(l.bounds.top() < 30);
}

void TestPrintMarkup::subscriptInkBelowBaseline()
{
    QImage img = blank();
    QPainter p(&img);
    p.setFont(pinnedFont());
    p.setPen(Qt::black);
    const MarkupLayout l = PrintMarkup(p, 20, 30, 0, kSize, 0, "V_{p0}");
    p.end();
    // The reference y is the top of the text cell, so the baseline lies one full-size ascent below
    // it.
    const qreal baseline = 30 + QFontMetricsF(pinnedFont(), &img).ascent();
    // ink of "V" ends on the baseline; ink of the lowered "0" goes below it
    const qreal zeroX = l.glyphs[2].topLeft.x();
    int lowestZero = -1, lowestV = -1;
    // Rows are scanned top down, so the last assignment holds the lowest inked row of each part.
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            if (img.pixelColor(x, y) == QColor(200, 200, 200))
                continue;
            if (x < l.glyphs[1].topLeft.x())
                lowestV = y;
            else if (x >= zeroX)
                lowestZero = y;
        }
    QVERIFY(lowestV > 0 && lowestZero > 0);
    QVERIFY(lowestV <= baseline + 0.5);
    // The lowered zero must reach at least 2 px below the baseline.
    QVERIFY(lowestZero > baseline + 2);
}

void TestPrintMarkup::greekIsDrawn()
{
    // "\\r" must not print an "r": the ink differs from that of the letter itself.
    auto render = [](const QString& text) {
        QImage img = blank(100, 60);
        QPainter p(&img);
        p.setFont(pinnedFont());
        p.setPen(Qt::black);
        // At 20 points the glyph shapes differ clearly.
        PrintMarkup(p, 10, 10, 0, 20, 0, text);
        return img;
    };
    const QImage greek = render("\\\\r");
    QVERIFY(!inkBounds(greek).isEmpty());
    QVERIFY(greek != render("r"));
    // The markup form and the Greek character itself must draw the same pixels.
    QCOMPARE(greek, render(QString(QChar(0x03C1))));
}

void TestPrintMarkup::badSizeDrawsNothing()
{
    // Zero, negative, NaN and an excessive size are all refused: no glyphs, zero width and no ink.
    for (qreal size : {0.0, -5.0, std::nan(""), 1.0e9}) {
        QImage img = blank();
        QPainter p(&img);
        p.setFont(pinnedFont());
        const MarkupLayout l = PrintMarkup(p, 10, 10, 2, size, 0, "V_{p0}");
        p.end();
        QVERIFY(l.glyphs.empty());
        QCOMPARE(l.width, 0.0);
        QVERIFY(inkBounds(img).isEmpty());
    }
}

void TestPrintMarkup::panelStyles_data()
{
    // Each row gives the colours expected one pixel inside the outer ring: top-left and
    // bottom-right.
    QTest::addColumn<int>("style");
    QTest::addColumn<QColor>("innerTopLeft");
    QTest::addColumn<QColor>("innerBottomRight");
    const QColor bg(200, 200, 200);
    // Style 1 leaves the inner ring as background; style 3 adds only the black inner bottom and
    // right.
    QTest::newRow("style 1: outer ring only") << 1 << bg << bg;
    QTest::newRow("style 2: raised, two pixels") << 2 << QColor(Qt::white) << QColor(Qt::black);
    QTest::newRow("style 3: inner shadow only") << 3 << bg << QColor(Qt::black);
}

void TestPrintMarkup::panelStyles()
{
    QFETCH(int, style);
    QFETCH(QColor, innerTopLeft);
    QFETCH(QColor, innerBottomRight);
    QImage img = blank(100, 80);
    QPainter p(&img);
    DrawPanel(p, 10, 10, 60, 50, style);
    p.end();
    // outer ring: white top and left, black bottom and right
    QCOMPARE(img.pixelColor(30, 10), QColor(Qt::white));
    QCOMPARE(img.pixelColor(10, 30), QColor(Qt::white));
    QCOMPARE(img.pixelColor(30, 50), QColor(Qt::black));
    QCOMPARE(img.pixelColor(60, 30), QColor(Qt::black));
    // inner ring, one pixel in
    QCOMPARE(img.pixelColor(30, 11), innerTopLeft);
    QCOMPARE(img.pixelColor(11, 30), innerTopLeft);
    QCOMPARE(img.pixelColor(30, 49), innerBottomRight);
    QCOMPARE(img.pixelColor(59, 30), innerBottomRight);
    // nothing inside, nothing outside
    QCOMPARE(img.pixelColor(30, 30), QColor(200, 200, 200));
    // The ink spans x 10 to 60 and y 10 to 50 inclusive, hence 51 × 41.
    QCOMPARE(inkBounds(img), QRect(10, 10, 51, 41));
}

void TestPrintMarkup::panelCornersInAnyOrder()
{
    auto render = [](qreal x1, qreal y1, qreal x2, qreal y2) {
        QImage img = blank(100, 80);
        QPainter p(&img);
        DrawPanel(p, x1, y1, x2, y2, 2);
        return img;
    };
    const QImage ref = render(10, 10, 60, 50);
    // Swapping the corners in either axis or both draws the same pixels.
    QCOMPARE(render(60, 50, 10, 10), ref);
    QCOMPARE(render(60, 10, 10, 50), ref);
    QCOMPARE(render(10, 50, 60, 10), ref);
}

void TestPrintMarkup::panelCellsAndTitle()
{
    // Cells are 10 px wide and 20 px high.
    const CharGrid grid{10, 20};
    QImage cells = blank(200, 120);
    {
        QPainter p(&cells);
        DrawPanelCells(p, grid, 1, 1, 3, 11, 2, QString());
    }
    QImage direct = blank(200, 120);
    {
        QPainter p(&direct);
        DrawPanel(p, 5, 10, 105, 50, 2);
    }
    // The corners land mid-cell: column c maps to x = (c − 1)·10 + 5 and row r to y = (r − 1)·20 +
    // 10. Rows 1 to 3 and columns 1 to 11 therefore give 5, 10 to 105, 50.
    QCOMPARE(cells, direct);

    QImage titled = blank(200, 120);
    {
        QPainter p(&titled);
        p.setFont(pinnedFont());
        p.setPen(Qt::black);
        DrawPanelCells(p, grid, 1, 1, 3, 11, 2, "ab");
    }
    QVERIFY(titled != direct);
    // the title sits in row 2 (y 20..40), starting at column CInt(6 - 1) = 5, x = 40
    QRect ink;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 200; ++x)
            if (titled.pixelColor(x, y) != direct.pixelColor(x, y))
                ink = ink.united(QRect(x, y, 1, 1));
    QVERIFY(ink.top() >= 20 && ink.bottom() < 40);
    QVERIFY(ink.left() >= 40 && ink.left() < 45);
}

void TestPrintMarkup::printAtCell()
{
    const CharGrid grid{9, 17};
    // Cells are counted from 1 and give the cell's top-left corner, not its middle. Column 24, row
    // 5 with 9 × 17 cells is at 207, 68.
    QCOMPARE(PrintAtCell(grid, 1, 1), QPointF(0, 0));
    QCOMPARE(PrintAtCell(grid, 24, 5), QPointF(23 * 9, 4 * 17));
}

QTEST_MAIN(TestPrintMarkup)
#include "tst_printmarkup.moc"

// The tool bar's tile sheet: numbering of the 21 tiles, the image at two
// screen densities, colour pictures in row 0 and plain ones in row 1.
#include "mainwin/tilesheet.h"

#include <QColor>
#include <QtTest>

using kerno::TileSheet;

namespace {

/** Pixels of tile t that carry a clear colour (not grey, not faint). */
int colouredPixels(const QImage& sheet, int t)
{
    // Tile rectangles are in logical units, so each is scaled by the sheet's device pixel ratio
    // before pixels are read; at 2x, tile 1 (0,0,50,50) becomes the pixel block (0,0,100,100).
    const qreal r = sheet.devicePixelRatio();
    const QRect logical = TileSheet::tileRect(t);
    const QRect px(int(logical.x() * r), int(logical.y() * r), int(logical.width() * r), int(logical.height() * r));
    int n = 0;
    for (int y = px.top(); y <= px.bottom(); ++y)
        for (int x = px.left(); x <= px.right(); ++x) {
            const QColor c = QColor::fromRgba(sheet.pixel(x, y));
            // A pixel counts only if it is nearly opaque, clearly saturated and not dark, so grey
            // shading, antialiased edges and black outlines stay out of the count.
            if (c.alpha() > 200 && c.hsvSaturationF() > 0.35 && c.valueF() > 0.3)
                ++n;
        }
    return n;
}

int opaquePixels(const QImage& sheet, int t)
{
    const qreal r = sheet.devicePixelRatio();
    const QRect logical = TileSheet::tileRect(t);
    int n = 0;
    for (int y = int(logical.top() * r); y < int((logical.top() + logical.height()) * r); ++y)
        for (int x = int(logical.left() * r); x < int((logical.left() + logical.width()) * r); ++x)
            n += qAlpha(sheet.pixel(x, y)) > 0 ? 1 : 0;
    return n;
}

// Copies tile t's pixel block so that two tiles can be compared as images, pixel by pixel.
QImage tileImage(const QImage& sheet, int t)
{
    const qreal r = sheet.devicePixelRatio();
    const QRect l = TileSheet::tileRect(t);
    return sheet.copy(int(l.x() * r), int(l.y() * r), int(l.width() * r), int(l.height() * r));
}

} // namespace

class TestTileSheet : public QObject {
    Q_OBJECT
private slots:
    // Tiles are 50 units square, seven to a row and numbered from 1, so tile t sits at column
    // (t-1)%7 and row (t-1)/7; tile 16 is column 1, row 2, at (50,100). Numbers outside 1..21 give
    // a null rectangle.
    void tileNumbering_data()
    {
        QTest::addColumn<int>("tile");
        QTest::addColumn<QRect>("rect");
        QTest::newRow("1") << 1 << QRect(0, 0, 50, 50);
        QTest::newRow("7") << 7 << QRect(300, 0, 50, 50);
        QTest::newRow("8") << 8 << QRect(0, 50, 50, 50);
        QTest::newRow("14") << 14 << QRect(300, 50, 50, 50);
        QTest::newRow("15") << 15 << QRect(0, 100, 50, 50);
        QTest::newRow("16") << 16 << QRect(50, 100, 50, 50);
        QTest::newRow("21") << 21 << QRect(300, 100, 50, 50);
        QTest::newRow("0") << 0 << QRect();
        QTest::newRow("22") << 22 << QRect();
        QTest::newRow("negative") << -3 << QRect();
    }
    void tileNumbering()
    {
        QFETCH(int, tile);
        QFETCH(QRect, rect);
        QCOMPARE(TileSheet::tileRect(tile), rect);
    }

    void sheetAtScreenDensity_data()
    {
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<QSize>("pixels");
        QTest::newRow("1x") << 1.0 << QSize(350, 150);
        QTest::newRow("1.5x") << 1.5 << QSize(525, 225);
        QTest::newRow("2x") << 2.0 << QSize(700, 300);
        // A ratio of 0 is expected to fall back to the 1x size of 350 by 150 pixels.
        QTest::newRow("nonsense ratio") << 0.0 << QSize(350, 150);
    }
    void sheetAtScreenDensity()
    {
        QFETCH(qreal, ratio);
        QFETCH(QSize, pixels);
        const QImage sheet = TileSheet::draw(ratio);
        QCOMPARE(sheet.size(), pixels);
        // Whatever the ratio, the logical size stays 7 by 3 tiles of 50 units.
        QCOMPARE(sheet.deviceIndependentSize().toSize(), QSize(350, 150));
    }

    void colourRowAndPlainRow_data()
    {
        QTest::addColumn<qreal>("ratio");
        QTest::newRow("1x") << 1.0;
        QTest::newRow("2x") << 2.0;
    }
    void colourRowAndPlainRow()
    {
        QFETCH(qreal, ratio);
        const QImage sheet = TileSheet::draw(ratio);
        // Each row-0 tile (1 to 7) must show colour in more than 20 pixels, and the tile below it,
        // c+7, must show none.
        for (int c = 1; c <= 7; ++c) {
            QVERIFY2(colouredPixels(sheet, c) > 20, qPrintable(QString::number(c)));
            QVERIFY2(colouredPixels(sheet, c + 7) == 0, qPrintable(QString::number(c + 7)));
            // every button has a picture of its own
            for (int d = c + 1; d <= 7; ++d)
                QVERIFY(tileImage(sheet, c + 7) != tileImage(sheet, d + 7));
        }
        QCOMPARE(colouredPixels(sheet, 15), 0);
        QCOMPARE(colouredPixels(sheet, 16), 0);
        // the search button off is not the search button on
        QVERIFY(tileImage(sheet, 15) != tileImage(sheet, 8));
        // Tiles 15 and 16 are plain but not empty, and tiles 17 to 21 are left fully transparent.
        QVERIFY(opaquePixels(sheet, 15) > 0);
        QVERIFY(opaquePixels(sheet, 16) > 0);
        for (int t = 17; t <= 21; ++t)
            QCOMPARE(opaquePixels(sheet, t), 0);
    }
};

QTEST_MAIN(TestTileSheet)
#include "tst_tilesheet.moc"

// The model display: its texts in both languages, the three panels as
// separate hot areas in their order, and the parameters drawn for the shape
// in force.
#include "mainwin/modeldisplay.h"
#include "model/commands.h"
#include "model/model.h"
#include "model/texts.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

using namespace kerno;

namespace {

const QColor kBackground(239, 239, 239);
const QRect kArea(20, 240, 400, 340);

// Fills a fresh 440×600 image with kBackground, draws the model display into kArea, and copies the
// rectangles drawModelDisplay returns into *areas when a pointer is given.
QImage render(const Model& m, ModelDisplayAreas* areas = nullptr)
{
    QImage img(440, 600, QImage::Format_RGB32);
    img.fill(kBackground);
    QPainter p(&img);
    const ModelDisplayAreas a = drawModelDisplay(p, m, kArea);
    if (areas)
        *areas = a;
    return img;
}

/** Whether anything but background and the panel's own white and black
 *  edges was drawn strictly inside r. */
bool inkInside(const QImage& img, const QRect& r)
{
    // Bounds are inclusive on all four sides. The scan stops at the first pixel that differs from
    // kBackground. That includes the white and black panel edges, so callers that look for text
    // shrink the rectangle first.
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (img.pixelColor(x, y) != kBackground)
                return true;
    return false;
}

} // namespace

class TestModelDisplay : public QObject {
    Q_OBJECT
private slots:
    void texts_data();
    void texts();
    void lightNucleusLabel();
    void valuesInPicture();
    void panelsSeparateAndOrdered_data();
    void panelsSeparateAndOrdered();
    void secondGroupOnlyForWoodsSaxon_data();
    void secondGroupOnlyForWoodsSaxon();
    void languageRewritesHeadings();
    void painterLeftAsItWas();
    void layoutMatchesDrawing();
    void shortAreaPacksPanels();
};

// Language 1 gives the Italian texts and 2 the English ones. Shape 5, Woods-Saxon, lists six
// parameters; shapes 1, 2 and 4 list three.
void TestModelDisplay::texts_data()
{
    QTest::addColumn<int>("lang");
    QTest::addColumn<int>("shape");
    QTest::addColumn<QString>("nucleusHeading");
    QTest::addColumn<QString>("shapeText");
    QTest::addColumn<QString>("parameterHeading");
    QTest::addColumn<int>("count");
    QTest::newRow("Italian, Woods-Saxon") << 1 << 5 << "Nucleo:" << "Forma del Potenziale: Saxon-Woods"
                                          << "Parametri del Potenziale:" << 6;
    QTest::newRow("English, Woods-Saxon") << 2 << 5 << "Nucleus:" << "Potential Shape: Saxon-Woods"
                                          << "Potential Parameters:" << 6;
    QTest::newRow("Italian, well") << 1 << 2 << "Nucleo:" << "Forma del Potenziale: Buca"
                                   << "Parametri del Potenziale:" << 3;
    QTest::newRow("English, truncated oscillator")
        << 2 << 4 << "Nucleus:" << "Potential Shape: Truncated Harmonic Oscillator" << "Potential Parameters:" << 3;
    QTest::newRow("Italian, infinite well") << 1 << 1 << "Nucleo:" << "Forma del Potenziale: Buca Impenetrabile"
                                            << "Parametri del Potenziale:" << 3;
}

void TestModelDisplay::texts()
{
    QFETCH(int, lang);
    QFETCH(int, shape);
    QFETCH(QString, nucleusHeading);
    QFETCH(QString, shapeText);
    QFETCH(QString, parameterHeading);
    QFETCH(int, count);
    Model m;
    m.Lang = std::int16_t(lang);
    fillTexts(m);
    // Rows with shape 5 skip selectShape. They rely on a fresh Model already using that shape,
    // which the six expected parameters confirm.
    if (shape != 5)
        selectShape(m, std::int16_t(shape));
    const ModelDisplayTexts t = modelDisplayTexts(m);
    QCOMPARE(t.nucleusHeading, nucleusHeading);
    // The label for a default Model is written in the markup PrintMarkup understands: mass number
    // raised, charge lowered, then the symbol.
    QCOMPARE(t.nucleusLabel, QStringLiteral("^{40}_{20}Ca"));
    QCOMPARE(t.shape, shapeText);
    QCOMPARE(t.parameterHeading, parameterHeading);
    QCOMPARE(t.parameterNames.size(), count);
    QCOMPARE(t.parameterValues.size(), count);
    // V_{p0} heads the list for every shape in the table.
    QCOMPARE(t.parameterNames.front(), QStringLiteral("V_{p0}"));
}

void TestModelDisplay::lightNucleusLabel()
{
    Model m;
    // For Z = 1 and N = 0 the raised number is Z + N = 1; for 82 and 126 it is 208.
    applyNucleus(m, 1, 0);
    QCOMPARE(modelDisplayTexts(m).nucleusLabel, QStringLiteral("^{1}_{1}H"));
    applyNucleus(m, 82, 126);
    QCOMPARE(modelDisplayTexts(m).nucleusLabel, QStringLiteral("^{208}_{82}Pb"));
}

void TestModelDisplay::valuesInPicture()
{
    Model m;
    // Column 5 of ParTab holds the Woods-Saxon parameters. Rows 1 to 6 become parameterValues[0]
    // to [5], so row 3 lands at index 2 and row 5 at index 4.
    m.ParTab[1][5] = 60.0f;
    m.ParTab[5][5] = 4.1f;
    m.ParTab[6][5] = 0.5f;
    m.ParTab[2][5] = -123.456f;
    m.ParTab[3][5] = 123456.0f; // too wide for the picture
    const ModelDisplayTexts t = modelDisplayTexts(m);
    QCOMPARE(t.parameterNames,
             (QStringList{"V_{p0}", "V_{n0}", "V_{pso}", "V_{nso}", "R_{0}", "d"}));
    // Values are printed with two decimals: 4.1f gives "4.10" and -123.456f rounds to "-123.46".
    QCOMPARE(t.parameterValues[0], QStringLiteral("60.00"));
    QCOMPARE(t.parameterValues[4], QStringLiteral("4.10"));
    QCOMPARE(t.parameterValues[5], QStringLiteral("0.50"));
    QCOMPARE(t.parameterValues[1], QStringLiteral("-123.46"));
    QVERIFY(t.parameterValues[2].contains(QLatin1Char('*')));
    // This also runs the drawing path with the overflowing value in place, not just the text path.
    render(m); // no trouble drawing either
}

void TestModelDisplay::panelsSeparateAndOrdered_data()
{
    QTest::addColumn<int>("lang");
    QTest::addColumn<int>("shape");
    // Ten rows: both languages crossed with shapes 1 to 5.
    for (int lang : {1, 2})
        for (int s = 1; s <= 5; ++s)
            QTest::addRow("lang %d, shape %d", lang, s) << lang << s;
}

void TestModelDisplay::panelsSeparateAndOrdered()
{
    QFETCH(int, lang);
    QFETCH(int, shape);
    Model m;
    m.Lang = std::int16_t(lang);
    fillTexts(m);
    selectShape(m, std::int16_t(shape));
    ModelDisplayAreas a;
    const QImage img = render(m, &a);
    // This order matches the hot-area numbering: index i is hotArea(i + 1).
    const QRect r[3] = {a.nucleus, a.shape, a.parameters};
    for (int i = 0; i < 3; ++i) {
        QVERIFY(!r[i].isEmpty());
        QVERIFY(kArea.contains(r[i]));
        QCOMPARE(a.hotArea(i + 1), r[i]);
        // framed: the panel's edges are drawn
        QCOMPARE(img.pixelColor(r[i].center().x(), r[i].bottom()), QColor(Qt::black));
        // The white top and black bottom rows match the outer ring DrawPanel draws.
        QCOMPARE(img.pixelColor(r[i].center().x(), r[i].top()), QColor(Qt::white));
        // and it holds text
        QVERIFY(inkInside(img, r[i].adjusted(3, 3, -3, -3)));
    }
    // Any number past the three panels gives an empty hot area.
    QVERIFY(a.hotArea(4).isEmpty());
    // nucleus first, then the shape, then the parameters, without overlap
    QVERIFY(a.nucleus.bottom() < a.shape.top());
    QVERIFY(a.shape.bottom() < a.parameters.top());
    // nothing drawn outside the panels
    QImage outside = img;
    {
        // Each panel is painted over with background, then the whole image is scanned. Any ink
        // still found must lie outside every panel. The painter is closed by its scope before
        // inkInside reads the pixels.
        QPainter p(&outside);
        for (const QRect& q : r)
            p.fillRect(q, kBackground);
    }
    QVERIFY(!inkInside(outside, outside.rect()));
}

void TestModelDisplay::secondGroupOnlyForWoodsSaxon_data()
{
    QTest::addColumn<int>("shape");
    QTest::addColumn<bool>("secondGroup");
    QTest::newRow("infinite well") << 1 << false;
    QTest::newRow("well") << 2 << false;
    QTest::newRow("oscillator") << 3 << false;
    QTest::newRow("truncated oscillator") << 4 << false;
    QTest::newRow("Woods-Saxon") << 5 << true;
}

void TestModelDisplay::secondGroupOnlyForWoodsSaxon()
{
    QFETCH(int, shape);
    QFETCH(bool, secondGroup);
    Model m;
    selectShape(m, std::int16_t(shape));
    ModelDisplayAreas a;
    const QImage img = render(m, &a);
    // below the heading line, the right half holds the group of parameters 4 to 6
    const QRect p = a.parameters;
    // The region skips the top quarter of the parameters panel, where the heading line sits, and
    // keeps clear of the frame. For a panel 400 wide and 120 high it starts 2 px right of the
    // centre and 30 px down, and is 194 × 86.
    const QRect rightHalf(p.center().x() + 2, p.top() + p.height() / 4, p.width() / 2 - 6, p.height() * 3 / 4 - 4);
    const QRect leftHalf(p.left() + 4, rightHalf.top(), p.width() / 2 - 6, rightHalf.height());
    // The first group of parameters is drawn for every shape, so the left half always has ink.
    QVERIFY(inkInside(img, leftHalf));
    QCOMPARE(inkInside(img, rightHalf), secondGroup);
}

void TestModelDisplay::languageRewritesHeadings()
{
    Model m;
    ModelDisplayAreas ai, ae;
    const QImage it = render(m, &ai);
    m.Lang = 2;
    // fillTexts has to run after Lang changes, or the old language's texts would still be drawn.
    fillTexts(m);
    const QImage en = render(m, &ae);
    // the nucleus heading changes ("Nucleo:" / "Nucleus:"), the label does not
    QVERIFY(it.copy(ai.nucleus) != en.copy(ae.nucleus));
    QVERIFY(it.copy(ai.shape) != en.copy(ae.shape));
    QVERIFY(it.copy(ai.parameters) != en.copy(ae.parameters));
}

void TestModelDisplay::painterLeftAsItWas()
{
    Model m;
    QImage img(440, 600, QImage::Format_RGB32);
    QPainter p(&img);
    // The font and pen differ from whatever the display uses, so anything left changed shows in
    // the comparisons after the call.
    QFont f(QStringLiteral("Liberation Serif"), 7);
    p.setFont(f);
    p.setPen(Qt::red);
    drawModelDisplay(p, m, kArea);
    QCOMPARE(p.font(), f);
    QCOMPARE(p.pen().color(), QColor(Qt::red));
}

void TestModelDisplay::layoutMatchesDrawing()
{
    Model m;
    QImage img(440, 600, QImage::Format_RGB32);
    QPainter p(&img);
    const ModelDisplayAreas drawn = drawModelDisplay(p, m, kArea);
    // The layout alone has to give the same rectangles the drawing returns. That lets hit testing
    // work without painting.
    const ModelDisplayAreas laid = modelDisplayLayout(p, m, kArea);
    QCOMPARE(laid.nucleus, drawn.nucleus);
    QCOMPARE(laid.shape, drawn.shape);
    QCOMPARE(laid.parameters, drawn.parameters);
}

void TestModelDisplay::shortAreaPacksPanels()
{
    Model m;
    QImage img(440, 600, QImage::Format_RGB32);
    QPainter p(&img);
    const ModelDisplayAreas roomy = modelDisplayLayout(p, m, kArea);
    // The height ends the area 21 px above where the roomy layout puts the bottom of the
    // parameters panel: a QRect's bottom is top + height − 1. The unchanged layout therefore
    // cannot fit.
    const QRect shortArea(kArea.left(), kArea.top(), kArea.width(), roomy.parameters.bottom() - kArea.top() - 20);
    const ModelDisplayAreas packed = modelDisplayLayout(p, m, shortArea);
    // The packed panels keep their order and gaps while still ending inside the short area.
    QVERIFY(packed.parameters.bottom() < roomy.parameters.bottom());
    QVERIFY(packed.parameters.bottom() <= shortArea.bottom());
    QVERIFY(packed.nucleus.bottom() < packed.shape.top());
    QVERIFY(packed.shape.bottom() < packed.parameters.top());
}

QTEST_MAIN(TestModelDisplay)
#include "tst_modeldisplay.moc"

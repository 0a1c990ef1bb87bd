// The value box of a figure: the nucleus, the shape and its parameters in
// rows and columns of the box, in both languages.
#include "displays/figures.h"
#include "displays/searchplot.h"
#include "displays/valueprint.h"
#include "solver/boundsearch.h"
#include "solver/results.h"
#include "solver/solverwork.h"
#include "graphics/gralcls.h"
#include "makemodel.h"
#include "model/model.h"
#include "model/numformat.h"
#include "model/texts.h"
#include "recordingsurface.h"

#include <QtTest>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

using namespace kerno;
using kerno::test::Op;
using kerno::test::RecordingSurface;

namespace {

/** The text of a marked-up label as its characters read: "V_{p0}" is "Vp0". */
std::string plain(const std::string& marked)
{
    std::string out;
    for (std::size_t i = 0; i < marked.size(); ++i) {
        const char c = marked[i];
        if (c == '^' || c == '_' || c == '{' || c == '}')
            continue;
        // A doubled backslash is dropped as a pair: the ++i steps over the second one and the
        // continue skips the first. A lone backslash is kept.
        if (c == '\\' && i + 1 < marked.size() && marked[i + 1] == '\\') {
            ++i;
            continue;
        }
        out += c;
    }
    return out;
}

// Only spaces are stripped, not tabs. An empty or all-space string gives "". Otherwise the length
// is last minus first plus one, so " 12.5 " becomes "12.5".
std::string trimmed(const std::string& s)
{
    const auto b = s.find_first_not_of(' ');
    if (b == std::string::npos)
        return {};
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

/** The characters of the box, by layout row (1..n) in order of x. */
struct Rows {
    // The map orders rows by number, and its size is the count of distinct rows that received any
    // character.
    std::map<int, std::vector<Op>> chars;
    // Characters are joined in vector order, which reads left to right only after the sort below.
    // A row that received nothing gives "".
    std::string text(int row) const
    {
        std::string s;
        const auto it = chars.find(row);
        if (it != chars.end())
            for (const Op& op : it->second)
                s += op.text;
        return s;
    }
};

} // namespace

// A Qt Test suite in which each private slot is a test function. A slot named X_data supplies the
// rows that X fetches with QFETCH.
class TstValuePrint : public QObject {
    Q_OBJECT
private slots:
    void rowsAndColumns_data();
    void rowsAndColumns();
    void summaryNamesNucleusAndParameters_data();
    void summaryNamesNucleusAndParameters();
    void everyFigureCarriesTheSummary_data();
    void everyFigureCarriesTheSummary();
};

void TstValuePrint::rowsAndColumns_data()
{
    QTest::addColumn<int>("shape");
    QTest::addColumn<int>("lang");
    QTest::addColumn<int>("layoutRows");
    // This gives ten rows, shapes 1 to 5 in language 1 (Italian) and language 2 (English). Shape 5
    // spreads its box over seven layout rows and the others over six.
    for (int lang = 1; lang <= 2; ++lang)
        for (int shape = 1; shape <= 5; ++shape)
            QTest::addRow("shape %d, %s", shape, lang == 1 ? "Italian" : "English")
                << shape << lang << (shape == 5 ? 7 : 6);
}

void TstValuePrint::rowsAndColumns()
{
    QFETCH(int, shape);
    QFETCH(int, lang);
    QFETCH(int, layoutRows);
    Model model = test::makeModel(20, 28, std::int16_t(shape));
    model.Lang = std::int16_t(lang);
    // Lang is set before applyLanguage so that CapTxt, PotTitle and ParLbl hold the texts of that
    // language.
    applyLanguage(model);

    RecordingSurface surface;
    GraCascade cascade;
    GralCls g;
    g.GralGrStr(surface, "landscape", 1.0f, cascade);
    // Whatever GralGrStr drew is discarded, so only the operations of PrintValues are checked.
    surface.ops.clear();
    PrintValues(g, model, 16, 19, 28, 11.5);

    // the density figure's box: 12 cm wide, rows 7.5 cm / n apart from the top
    const double dy = 750.0 / layoutRows;
    Rows rows;
    double fullSize = 0;
    for (const Op& op : surface.of(Op::Text))
        fullSize = std::max(fullSize, op.attr.fontSize);
    for (const Op& op : surface.of(Op::Text)) {
        // a full-size character's cell is centred on its row
        const double height = surface.heightPerPoint * op.attr.fontSize;
        const double centre = op.y1 - height / 2;
        // For example, with dy 125 a centre at 1775 gives (1900 - 1775) / 125 = 1, so the
        // character falls in row 1.
        const int row = int(std::lround((1900.0 - centre) / dy));
        if (op.attr.fontSize == fullSize)
            QVERIFY2(std::fabs(1900.0 - row * dy - centre) < 0.5, qPrintable(QString::fromStdString(op.text)));
        QVERIFY(row >= 1 && row < layoutRows); // the last row stays empty
        rows.chars[row].push_back(op);
    }
    // Ordering by x only; characters at equal x keep their drawing order because the sort is
    // stable.
    for (auto& [row, chars] : rows.chars)
        std::stable_sort(chars.begin(), chars.end(), [](const Op& a, const Op& b) { return a.x1 < b.x1; });

    // Shape 5 has six parameters and the others have three. At two per row this gives 3 + 2 = 5
    // rows for three parameters and 3 + 3 = 6 rows for six.
    const int count = shape == 5 ? 6 : 3;
    QCOMPARE(int(rows.chars.size()), 3 + (count + 1) / 2);
    // 48 over 20 in front of the symbol: read by x, their digits pair up
    QCOMPARE(rows.text(1), model.CapTxt[1] + ": 4280Ca");
    QCOMPARE(rows.text(2), model.PotTitle[std::size_t(shape)]);
    QCOMPARE(trimmed(rows.text(3)), model.CapTxt[17] + ":");
    QCOMPARE(model.CapTxt[17], std::string(lang == 1 ? "Parametri" : "Parameters"));
    for (int row = 1; row <= 3; ++row)
        QCOMPARE(rows.chars[row].front().x1, 1600.0);

    // parameters two to a row: names from 19 and 24 cm, values ending at 23 and 28 cm
    const double nameX[2] = {1900, 2400};
    const double valueEnd[2] = {2300, 2800};
    for (int p = 1; p <= count; ++p) {
        // Parameters fill the rows from row 4, left column first. For example, p = 3 lands in row
        // 5, column 0, and p = 6 in row 6, column 1.
        const int row = 4 + (p - 1) / 2;
        const int column = (p - 1) % 2;
        const std::string name = plain(model.ParLbl[std::size_t(p)][std::size_t(shape)]);
        // Values are compared after trimming, because the "####.##" picture may pad on the left.
        const std::string value = FormatUsing(double(model.ParTab[std::size_t(p)][std::size_t(shape)]), "####.##");
        std::vector<Op> cell;
        // Characters from 23.99 cm on belong to the right-hand column and the rest to the
        // left-hand one.
        for (const Op& op : rows.chars[row])
            if ((op.x1 >= nameX[1] - 1) == (column == 1))
                cell.push_back(op);
        QVERIFY(cell.size() >= name.size() + value.size());
        std::string cellName, cellValue;
        for (std::size_t i = 0; i < cell.size(); ++i)
            (i < name.size() ? cellName : cellValue) += cell[i].text;
        QCOMPARE(cellName, name);
        QCOMPARE(trimmed(cellValue), trimmed(value));
        QVERIFY(std::fabs(cell.front().x1 - nameX[column]) < 0.5);
        const Op& last = cell.back();
        // The right edge of the last character is its x plus the per-point width times the font
        // size times its length. This edge must end within 2.5 units of the column's value end.
        const double right = last.x1 + surface.charWidthPerPoint * last.attr.fontSize * double(last.text.size());
        QVERIFY2(std::fabs(right - valueEnd[column]) < 2.5, qPrintable(QString::number(right)));
    }
    // shapes 1 to 4: the radius alone on its row
    if (shape != 5)
        for (const Op& op : rows.chars[5])
            QVERIFY(op.x1 < nameX[1] - 1);
}

void TstValuePrint::summaryNamesNucleusAndParameters_data()
{
    QTest::addColumn<int>("Z");
    QTest::addColumn<int>("N");
    QTest::addColumn<int>("shape");
    QTest::addColumn<QList<double>>("params");
    QTest::addColumn<int>("lang");
    QTest::addColumn<QString>("markup");
    QTest::addColumn<QString>("plainText");
    // An empty list leaves the parameters to makeModel. The markup form carries the mass number
    // raised and Z lowered, while the plain form keeps only the mass number.
    QTest::addRow("208Pb Woods-Saxon") << 82 << 126 << 5 << QList<double>{} << 2
                                       << "^{208}_{82}Pb, Saxon-Woods 60 / 60 / 10 / 10 / 7.10 / 0.50"
                                       << "208Pb, Saxon-Woods 60 / 60 / 10 / 10 / 7.10 / 0.50";
    QTest::addRow("40Ca well, Italian") << 20 << 20 << 2 << QList<double>{} << 1
                                        << "^{40}_{20}Ca, Buca 60 / 60 / 4.10" << "40Ca, Buca 60 / 60 / 4.10";
    QTest::addRow("16O oscillator, English") << 8 << 8 << 3 << QList<double>{55.5, 50.25, 3} << 2
                                             << "^{16}_{8}O, Harmonic Oscillator 55.50 / 50.25 / 3"
                                             << "16O, Harmonic Oscillator 55.50 / 50.25 / 3";
    // Z = 0 and N = 1 are named "n", with mass number 1 and charge 0 in the markup.
    QTest::addRow("one neutron, no spin-orbit") << 0 << 1 << 5 << QList<double>{40, 40, 0, 0, 1.2, 0.5} << 1
                                                << "^{1}_{0}n, Saxon-Woods 40 / 40 / 0 / 0 / 1.20 / 0.50"
                                                << "1n, Saxon-Woods 40 / 40 / 0 / 0 / 1.20 / 0.50";
}

void TstValuePrint::summaryNamesNucleusAndParameters()
{
    QFETCH(int, Z);
    QFETCH(int, N);
    QFETCH(int, shape);
    QFETCH(QList<double>, params);
    QFETCH(int, lang);
    QFETCH(QString, markup);
    QFETCH(QString, plainText);
    Model m = test::makeModel(Z, N, std::int16_t(shape), std::vector<double>(params.begin(), params.end()));
    m.Lang = std::int16_t(lang);
    applyLanguage(m);
    QCOMPARE(QString::fromStdString(modelSummary(m, SummaryText::Markup)), markup);
    QCOMPARE(QString::fromStdString(modelSummary(m, SummaryText::Plain)), plainText);
}

void TstValuePrint::everyFigureCarriesTheSummary_data()
{
    QTest::addColumn<int>("figure"); // 0 levels, 1 wave functions, 2 search display
    QTest::addColumn<int>("Z");
    QTest::addColumn<int>("N");
    QTest::addColumn<int>("shape");
    QTest::addColumn<int>("lang");
    // There are nine rows in all, the three nuclei for each of the three figures.
    for (int figure = 0; figure <= 2; ++figure) {
        const char* name = figure == 0 ? "levels" : figure == 1 ? "waves" : "search";
        QTest::addRow("%s, 208Pb", name) << figure << 82 << 126 << 5 << 2;
        QTest::addRow("%s, 4He, Italian", name) << figure << 2 << 2 << 5 << 1;
        QTest::addRow("%s, 48Ca truncated oscillator, Italian", name) << figure << 20 << 28 << 4 << 1;
    }
}

// The level diagram, the wave functions and the search display name their
// nucleus and parameters in one line that nothing else of the figure touches;
// so does the window's title.
void TstValuePrint::everyFigureCarriesTheSummary()
{
    QFETCH(int, figure);
    QFETCH(int, Z);
    QFETCH(int, N);
    QFETCH(int, shape);
    QFETCH(int, lang);
    Model m = test::makeModel(Z, N, std::int16_t(shape));
    m.Lang = std::int16_t(lang);
    applyLanguage(m);
    Results results;
    SolverWork work;
    // The figures need a finished bound-state search, so a failed search stops the test before
    // anything is drawn.
    QVERIFY(BoundSearch(m, results, work).ok);
    m.ResOK = true;
    RecordingSurface surface;
    GraCascade cascade;
    GralCls g;
    g.GralGrStr(surface, "landscape", 1.0f, cascade);
    surface.ops.clear();
    if (figure == 2) {
        QVERIFY(QString::fromStdString(searchCaption(m)).endsWith(
            "(" + QString::fromStdString(modelSummary(m, SummaryText::Plain)) + ")"));
        SearchPlot plot(g, m);
        // The search display is prepared in order: the proton potential is set up, then the
        // effective potential for l = 0, j = 1/2 is built, and then the partial wave is started.
        work.NucKind = 1;
        work.PotSetup(m, 1);
        double vmin = 0;
        std::int16_t nwkb = 0;
        work.EffPot(0, 0.5, vmin, nwkb);
        plot.startPartialWave(work, 0, 0.5);
    } else {
        const FigureKind kind = figure == 0 ? FigureKind::Levels : FigureKind::Waves;
        QVERIFY(QString::fromStdString(figureCaption(m, kind)).endsWith(
            "(" + QString::fromStdString(modelSummary(m, SummaryText::Plain)) + ")"));
        drawFigure(kind, g, m, results, work);
    }
    // Each drawn character is its own text operation, so the line is matched against the markup
    // with its marks removed. For example, "^{40}_{20}Ca" reads "4020Ca".
    const std::string line = plain(modelSummary(m, SummaryText::Markup));
    const std::vector<Op>& ops = surface.ops;
    // the characters of the line, one text operation each, in order
    std::size_t first = ops.size(), count = 0;
    // Consecutive text operations from i onward are joined until a non-text operation or the
    // line's length is reached. The outer loop stops at the first i whose join equals the line
    // exactly.
    for (std::size_t i = 0; i < ops.size() && first == ops.size(); ++i) {
        std::string s;
        std::size_t j = i;
        while (j < ops.size() && ops[j].kind == Op::Text && s.size() < line.size())
            s += ops[j++].text;
        if (s == line) {
            first = i;
            count = j - i;
        }
    }
    QVERIFY2(first < ops.size(), line.c_str());
    // A character's box is its per-point width times the font size times its length, and extends
    // one font height below y1.
    auto box = [&](const Op& op) {
        const double w = surface.charWidthPerPoint * op.attr.fontSize * double(op.text.size());
        const double h = surface.heightPerPoint * op.attr.fontSize;
        return QRectF(QPointF(op.x1, op.y1 - h), QSizeF(w, h));
    };
    QRectF lineBox;
    for (std::size_t i = first; i < first + count; ++i)
        lineBox = lineBox.united(box(ops[i]));
    // The page is 29.7 by 21 cm in hundredths of a centimetre, and the whole line must lie on it.
    QVERIFY(QRectF(0, 0, 2970, 2100).contains(lineBox));
    for (std::size_t i = 0; i < ops.size(); ++i) {
        if (i >= first && i < first + count)
            continue;
        const Op& op = ops[i];
        if (op.kind == Op::Text)
            QVERIFY2(!box(op).intersects(lineBox), qPrintable(QString("'%1' at %2, %3").arg(QString::fromStdString(op.text)).arg(op.x1).arg(op.y1)));
        if (op.kind == Op::Line) {
            // The segment's bounding box is normalized so that lines drawn right to left or
            // downward still give a valid rectangle.
            const QRectF seg = QRectF(QPointF(op.x1, op.y1), QPointF(op.x2, op.y2)).normalized();
            // The box is widened by 0.01 so that horizontal and vertical segments, whose
            // rectangles have zero width or height, can still register an intersection.
            QVERIFY2(!seg.adjusted(-0.01, -0.01, 0.01, 0.01).intersects(lineBox),
                     qPrintable(QString("line %1,%2 - %3,%4").arg(op.x1).arg(op.y1).arg(op.x2).arg(op.y2)));
        }
    }
}

// QTEST_MAIN supplies main(). The .moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TstValuePrint)
#include "tst_valueprint.moc"

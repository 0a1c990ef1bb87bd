// Figure text: the mark-up, the layout of surface-font text (positions, sizes,
// justification, rotation) and the vector font with its glyph file.
#include "graphics/gralcls.h"
#include "graphics/markup.h"
#include "graphics/vectorfont.h"
#include "recordingsurface.h"

#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <fstream>

using namespace kerno;
using kerno::test::Op;
using kerno::test::RecordingSurface;

namespace {

/** A window figure at zoom 1 (TextFact 0.5); the test metrics make every
 *  character 2 x size units wide and a cell 4 x size high. */
struct TextFixture {
    RecordingSurface surface;
    GraCascade cascade;
    GralCls g;
    TextFixture()
    {
        g.GralGrStr(surface, "landscape", 1.0f, cascade);
        surface.ops.clear();
    }
    std::vector<Op> texts() const { return surface.of(Op::Text); }
};

bool near(double a, double b, double tol = 1e-9) { return std::fabs(a - b) <= tol; }

// A glyph font for layout tests: "A" three units wide with one stroke from
// (1, 0) to (3, 4), "B" with one stroke from (1, -4) to (1, 4).
const char* kTinyFont = "0,\"a remark before any section\"\n"
                        "1,\"character set start\"\n"
                        "65,\"2072B\"\n"
                        "66,\"4030B\"\n"
                        "0,\"end\"\n"
                        "2,character set start\n"
                        "97,\"5000F\"\n"
                        "0,end\n";

std::string writeFile(const QTemporaryDir& dir, const char* name, const std::string& contents)
{
    const std::string path = dir.filePath(name).toStdString();
    std::ofstream(path, std::ios::binary) << contents;
    return path;
}

} // namespace

Q_DECLARE_METATYPE(std::vector<MarkupChar>)

class TstGralText : public QObject {
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
    void symbolMapping();
    void utf8RoundTrip();

    void scriptsSizesAndOffsets_data();
    void scriptsSizesAndOffsets();
    void justification_data();
    void justification();
    void rotatedTextAdvancesAlongItsAngle();
    void symbolCharactersAreGreek();
    void emptyTextDrawsNothing();
    void wPrintMapsLogicalPoint();
    void widthTableFilledForPrintableCodes();

    void glyphFileRecords();
    void glyphDecoding();
    void vectorTextLayout();
    void vectorScriptsAndSpacing();
    void vectorTextJustifiedAndTurned();
    void missingGlyphFileDrawsNothing();
    void missingGlyphAdvancesOneUnit();
    void suppliedGlyphFileIsComplete();
    void stackedScripts_data();
    void stackedScripts();
};

void TstGralText::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("chars");   // the drawn characters
    QTest::addColumn<QString>("scripts"); // per character: n normal, u up, d down
    QTest::addColumn<QString>("columns"); // per character: 1 text font, 2 Greek
    QTest::newRow("V_{p0}") << "V_{p0}" << "Vp0" << "ndd" << "111";
    QTest::newRow("one character raised") << "x^2y" << "x2y" << "nun" << "111";
    QTest::newRow("group raised") << "10^{-3}" << "10-3" << "nnuu" << "1111";
    QTest::newRow("Greek letter then text") << "\\\\ab" << "ab" << "nn" << "21";
    QTest::newRow("Greek group") << "\\\\{ab}c" << "abc" << "nnn" << "221";
    QTest::newRow("single backslash is a character") << "a\\b" << "a\\b" << "nnn" << "111";
    QTest::newRow("lowered Greek") << "V_\\\\s" << "Vs" << "nd" << "12";
    QTest::newRow("braces without script") << "{xy}z" << "xyz" << "nnn" << "111";
    QTest::newRow("closing brace ends script") << "a^{b}c" << "abc" << "nun" << "111";
    QTest::newRow("stray closing brace") << "a}b" << "ab" << "nn" << "111";
    QTest::newRow("empty") << "" << "" << "" << "";
    QTest::newRow("nucleus label") << "^{40}Ca_{20}" << "40Ca20" << "uunndd" << "111111";
}

void TstGralText::parse()
{
    QFETCH(QString, text);
    QFETCH(QString, chars);
    QFETCH(QString, scripts);
    QFETCH(QString, columns);
    const auto got = parseMarkup(text.toStdString());
    QCOMPARE(int(got.size()), chars.size());
    for (int i = 0; i < chars.size(); ++i) {
        const MarkupChar& c = got[std::size_t(i)];
        QCOMPARE(QChar(char16_t(c.code)), chars[i]);
        const int expectScript = scripts[i] == 'u' ? 1 : (scripts[i] == 'd' ? -1 : 0);
        QCOMPARE(c.script, expectScript);
        QCOMPARE(c.factor, expectScript == 0 ? 1.0 : 0.75);
        QCOMPARE(c.column, columns[i].digitValue());
    }
}

void TstGralText::symbolMapping()
{
    QCOMPARE(int(symbolToUnicode(U'a')), 0x03B1);
    QCOMPARE(int(symbolToUnicode(U'r')), 0x03C1);
    QCOMPARE(int(symbolToUnicode(U'm')), 0x03BC);
    QCOMPARE(int(symbolToUnicode(U'W')), 0x03A9);
    QCOMPARE(int(symbolToUnicode(U'D')), 0x0394);
    QCOMPARE(int(symbolToUnicode(U'3')), int(U'3'));
}

void TstGralText::utf8RoundTrip()
{
    const std::u32string s = U"a\u00e8\u03b1\U0001F600";
    std::string bytes;
    for (char32_t c : s)
        bytes += utf8Of(c);
    QVERIFY(decodeUtf8(bytes) == s);
    // A stray byte reads as Latin-1 and never stops the text.
    QVERIFY(decodeUtf8(std::string("a\xE8z")) == std::u32string(U"a\u00e8z"));
    QVERIFY(decodeUtf8(std::string("\xC3")) == std::u32string(U"\u00c3"));
}

void TstGralText::scriptsSizesAndOffsets_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<double>>("expected"); // x, y, size per drawn character
    // Size 10 at TextFact 0.5 is 5 points: cells 10 wide and 20 high; the
    // reference point (1000, 500) is the line's vertical middle, so a normal
    // cell's top is at 510. A script is 0.75 the size, raised by a quarter of
    // the letter height or lowered by half of it.
    QTest::newRow("V_{p0}") << "V_{p0}" << QList<double>{1000, 510, 5, 1010, 500, 3.75, 1017.5, 500, 3.75};
    QTest::newRow("x^2y") << "x^2y" << QList<double>{1000, 510, 5, 1010, 515, 3.75, 1017.5, 510, 5};
    QTest::newRow("plain") << "ab" << QList<double>{1000, 510, 5, 1010, 510, 5};
}

void TstGralText::scriptsSizesAndOffsets()
{
    QFETCH(QString, text);
    QFETCH(QList<double>, expected);
    TextFixture f;
    f.g.GralWinPrintString(1000, 500, 0, 0, 10, 0, text.toStdString());
    const auto t = f.texts();
    QCOMPARE(int(t.size()) * 3, expected.size());
    for (std::size_t i = 0; i < t.size(); ++i) {
        QVERIFY2(near(t[i].x1, expected[int(3 * i)]), qPrintable(QString::number(t[i].x1)));
        QVERIFY2(near(t[i].y1, expected[int(3 * i + 1)]), qPrintable(QString::number(t[i].y1)));
        QCOMPARE(t[i].attr.fontSize, expected[int(3 * i + 2)]);
        QCOMPARE(t[i].attr.fontName, std::string("Arial"));
    }
    QCOMPARE(f.surface.attr.fontName, std::string("Arial"));
}

void TstGralText::justification_data()
{
    QTest::addColumn<int>("justification");
    QTest::addColumn<double>("start");
    // "V_{p0}": widths 10 + 7.5 + 7.5, less the last character's factor 0.75.
    QTest::newRow("start") << 0 << 1000.0;
    QTest::newRow("middle") << 1 << 1000.0 - 24.25 / 2;
    QTest::newRow("end") << 2 << 1000.0 - 24.25;
    QTest::newRow("other values start") << 6 << 1000.0;
}

void TstGralText::justification()
{
    QFETCH(int, justification);
    QFETCH(double, start);
    TextFixture f;
    f.g.GralWinPrintString(1000, 500, justification, 0, 10, 0, "V_{p0}");
    const auto t = f.texts();
    QCOMPARE(t.size(), std::size_t(3));
    QVERIFY(near(t[0].x1, start));
    QVERIFY(near(t[2].x1, start + 17.5));
}

void TstGralText::rotatedTextAdvancesAlongItsAngle()
{
    TextFixture f;
    f.g.GralWinPrintString(1000, 500, 1, 90, 10, 0, "AB");
    const auto t = f.texts();
    QCOMPARE(t.size(), std::size_t(2));
    const double W = 20 - 1;
    // Centred along the upward direction, the half-height shift still vertical.
    QVERIFY(near(t[0].x1, 1000, 1e-4));
    QVERIFY(near(t[0].y1, 500 + 10 - W / 2, 1e-4));
    QVERIFY(near(t[1].x1, 1000, 1e-4));
    QVERIFY(near(t[1].y1, t[0].y1 + 10, 1e-4));
    QCOMPARE(t[0].angle, 90.0);

    TextFixture g;
    g.g.GralWinPrintString(1000, 500, 0, 30, 10, 0, "AB");
    const auto u = g.texts();
    const double th = 3.1415927f * 30.0 / 180.0;
    QVERIFY(near(u[1].x1 - u[0].x1, 10 * std::cos(th), 1e-6));
    QVERIFY(near(u[1].y1 - u[0].y1, 10 * std::sin(th), 1e-6));
    QCOMPARE(u[1].angle, 30.0);
}

void TstGralText::symbolCharactersAreGreek()
{
    TextFixture f;
    f.g.GralWinPrintString(0, 0, 0, 0, 10, 0, "\\\\rx");
    const auto t = f.texts();
    QCOMPARE(t.size(), std::size_t(2));
    QCOMPARE(QString::fromStdString(t[0].text), QString(QChar(0x03C1)));
    QCOMPARE(QString::fromStdString(t[1].text), QString("x"));
    QCOMPARE(f.g.LenLett('r', 2), std::int16_t(10));
}

void TstGralText::emptyTextDrawsNothing()
{
    TextFixture f;
    f.g.GralWinPrintString(0, 0, 2, 45, 10, 0, "");
    f.g.GralWinPrintString(0, 0, 2, 45, 10, 0, "^{}_\\\\");
    QVERIFY(f.texts().empty());
}

void TstGralText::wPrintMapsLogicalPoint()
{
    TextFixture f;
    f.g.GralXMap(2, 12, 0, 100);
    f.g.GralYMap(2, 12, -50, 50);
    f.g.GralWPrint(50, 0, 0, 0, 10, "a");
    const auto t = f.texts();
    QCOMPARE(t.size(), std::size_t(1));
    QVERIFY(near(t[0].x1, 700));
    QVERIFY(near(t[0].y1, 700 + 10));
}

void TstGralText::widthTableFilledForPrintableCodes()
{
    TextFixture f;
    f.surface.attr.fontSize = 3;
    f.g.MakLenLett();
    QCOMPARE(f.g.LenLett(31, 1), std::int16_t(0));
    QCOMPARE(f.g.LenLett(32, 1), std::int16_t(6));
    QCOMPARE(f.g.LenLett(128, 2), std::int16_t(6));
    QCOMPARE(f.g.LenLett(65, 0), std::int16_t(0));
    QCOMPARE(f.g.LenLett(500, 1), std::int16_t(0));
}

void TstGralText::glyphFileRecords()
{
    VectorFont font;
    parseVectorFont(kTinyFont, font);
    QCOMPARE(QString::fromStdString(font.VGlyph[1][65]), QString("2072B"));
    QCOMPARE(QString::fromStdString(font.VGlyph[1][66]), QString("4030B"));
    QCOMPARE(QString::fromStdString(font.VGlyph[2][97]), QString("5000F"));
    QVERIFY(font.VGlyph[1][97].empty());
    QVERIFY(font.VGlyph[0][0].empty());

    // Symbols open only with a number other than 0; index 0 closes them;
    // records outside a section, bad numbers and codes out of range are skipped.
    VectorFont s;
    parseVectorFont("0,symbols start\n3,\"never\"\n"
                    "1,symbols start\n3,\"three\"\n13,\"too far\"\n0,end\n4,\"after\"\n"
                    "x,\"no number\"\n"
                    "1,character set start\n200,\"1\"\n-3,\"1\"\n129,\"3\"\n0,\"\"\n",
                    s);
    QCOMPARE(QString::fromStdString(s.VSymbol[3]), QString("three"));
    QVERIFY(s.VSymbol[4].empty());
    QCOMPARE(QString::fromStdString(s.VGlyph[1][129]), QString("3"));
}

void TstGralText::glyphDecoding()
{
    QCOMPARE(glyphWidthDigit("A"), 10);
    QCOMPARE(glyphWidthDigit(""), 0);
    QCOMPARE(glyphWidthDigit("x"), -1);
    const auto strokes = glyphStrokes("50B4F");
    QCOMPARE(strokes.size(), std::size_t(1));
    QCOMPARE(strokes[0].x1, 1);
    QCOMPARE(strokes[0].y1, 4);
    QCOMPARE(strokes[0].x2, 5);
    QCOMPARE(strokes[0].y2, 8);
    // A character outside the digit set decodes as x = 0, y = -8.
    const auto odd = glyphStrokes("5g0ag");
    QCOMPARE(odd[0].x1, 0);
    QCOMPARE(odd[0].y1, -7);
    QCOMPARE(odd[0].x2, 0);
    QCOMPARE(odd[0].y2, -8);
    QVERIFY(glyphStrokes("5").empty());
}

void TstGralText::vectorTextLayout()
{
    QTemporaryDir dir;
    TextFixture f;
    f.g.setVectorFontPath(writeFile(dir, "tiny.chr", kTinyFont));
    f.g.GralPrintString(1000, 500, 0, 0, 10, 0, "AB");
    const auto l = f.surface.of(Op::Line);
    QCOMPARE(l.size(), std::size_t(2));
    const double u = 0.22049 * 10 * 1.5;
    // A: (1, 0)-(3, 4) about the reference line; B starts three units further.
    QVERIFY(near(l[0].x1, 1000 + u) && near(l[0].y1, 500));
    QVERIFY(near(l[0].x2, 1000 + 3 * u) && near(l[0].y2, 500 + 4 * u));
    QVERIFY(near(l[1].x1, 1000 + 3 * u + u) && near(l[1].y1, 500 - 4 * u));
    QVERIFY(near(l[1].x2, 1000 + 4 * u) && near(l[1].y2, 500 + 4 * u));
    // No surface font was touched.
    QVERIFY(f.texts().empty());
}

void TstGralText::vectorScriptsAndSpacing()
{
    QTemporaryDir dir;
    TextFixture f;
    f.g.setVectorFontPath(writeFile(dir, "tiny.chr", kTinyFont));
    f.g.GralPrintString(0, 0, 0, 0, 10, 1, "A^A\\\\a");
    const auto l = f.surface.of(Op::Line);
    QCOMPARE(l.size(), std::size_t(3));
    const double u = 0.22049 * 10 * 1.5;
    // Mode 1: one more unit per character; the script at 0.75 u, raised 6 u.
    QVERIFY(near(l[1].x1, 4 * u + 0.75 * u));
    QVERIFY(near(l[1].y1, 6 * u));
    QVERIFY(near(l[1].y2, 6 * u + 0.75 * 4 * u));
    // The Greek alpha of set 2, after 4 u and 0.75 x 4 u.
    QVERIFY(near(l[2].x1, 4 * u + 3 * u + u));
    QVERIFY(near(l[2].y1, -7 * u));
}

void TstGralText::vectorTextJustifiedAndTurned()
{
    QTemporaryDir dir;
    TextFixture f;
    f.g.setVectorFontPath(writeFile(dir, "tiny.chr", kTinyFont));
    f.g.GralPrintString(1000, 500, 2, 90, 10, 0, "A");
    const auto l = f.surface.of(Op::Line);
    QCOMPARE(l.size(), std::size_t(1));
    const double u = 0.22049 * 10 * 1.5;
    const double W = 3 * u - 1;
    // Ends at the point along the upward direction: glyph x runs up, glyph y left.
    QVERIFY(near(l[0].x1, 1000, 1e-4));
    QVERIFY(near(l[0].y1, 500 - W + u, 1e-4));
    QVERIFY(near(l[0].x2, 1000 - 4 * u, 1e-4));
    QVERIFY(near(l[0].y2, 500 - W + 3 * u, 1e-4));
}

void TstGralText::missingGlyphFileDrawsNothing()
{
    TextFixture f;
    f.g.setVectorFontPath("/nonexistent/folder/VECT01.CHR");
    f.g.GralPrint(1, 1, 1, 30, 12, "Missing ^{font} \\\\a");
    f.g.GralPrintString(100, 100, 0, 0, 12, 1, "again");
    QVERIFY(f.surface.of(Op::Line).empty());
    QVERIFY(f.texts().empty());
    QVERIFY(f.g.vectorFont().VGlyph[1][65].empty());
}

void TstGralText::missingGlyphAdvancesOneUnit()
{
    QTemporaryDir dir;
    TextFixture f;
    f.g.setVectorFontPath(writeFile(dir, "tiny.chr", kTinyFont));
    f.g.GralPrintString(0, 0, 0, 0, 10, 0, "zA\xF0\x9F\x98\x80" "A");
    const auto l = f.surface.of(Op::Line);
    QCOMPARE(l.size(), std::size_t(2));
    const double u = 0.22049 * 10 * 1.5;
    QVERIFY(near(l[0].x1, u + u));              // after one unit for "z"
    QVERIFY(near(l[1].x1, u + 3 * u + u + u)); // and one for the emoji
}

void TstGralText::suppliedGlyphFileIsComplete()
{
    for (const char* path : {KERNO_GLYPH_SOURCE}) {
        VectorFont font;
        QVERIFY2(loadVectorFont(path, font), path);
        for (int code = 33; code <= 126; ++code) {
            const std::string& g = font.VGlyph[1][std::size_t(code)];
            QVERIFY2(g.size() >= 5 && (g.size() - 1) % 4 == 0, qPrintable(QString(QChar(code))));
            QVERIFY(glyphWidthDigit(g) >= 1);
            for (const auto& s : glyphStrokes(g))
                for (int v : {s.x1, s.x2})
                    QVERIFY(v >= 1 && v <= 16);
        }
        QVERIFY(font.VGlyph[1][32].size() == 1); // the blank: a width only
        for (char32_t code = U'A'; code <= U'z'; ++code) {
            if (code > U'Z' && code < U'a')
                continue;
            const std::string& g = font.VGlyph[2][std::size_t(code)];
            QVERIFY2(g.size() >= 5 && (g.size() - 1) % 4 == 0, qPrintable(QString(QChar(char16_t(code)))));
            for (const auto& s : glyphStrokes(g))
                for (int v : {s.y1, s.y2})
                    QVERIFY(v >= -7 && v <= 8);
        }
        // Greek letters differ from their Latin keys where the shapes differ.
        QVERIFY(font.VGlyph[2]['a'] != font.VGlyph[1]['a']);
        QVERIFY(font.VGlyph[2]['W'] != font.VGlyph[1]['W']);
    }
}

void TstGralText::stackedScripts_data()
{
    // start of each drawn character in character widths of the full size
    // (every character is equally wide in the test metrics; scripts 0.75)
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("stacked"); // per character: s stacked, - not
    QTest::addColumn<QList<double>>("starts");
    QTest::newRow("nuclide: mass over proton number, flush against the symbol")
        << "^{208}_{82}Pb" << "---ss--" << QList<double>{0, 0.75, 1.5, 0.75, 1.5, 2.25, 3.25};
    QTest::newRow("nuclide of one-digit numbers") << "^{4}_{2}He" << "-s--" << QList<double>{0, 0, 0.75, 1.75};
    QTest::newRow("after a blank, in a longer text")
        << "N: ^{40}_{20}Ca" << "-----ss--" << QList<double>{0, 1, 2, 3, 3.75, 3, 3.75, 4.5, 5.5};
    QTest::newRow("after a character: both start together") << "x^2_{10}y" << "--ss-"
                                                            << QList<double>{0, 1, 1, 1.75, 2.5};
    QTest::newRow("a third script is not stacked") << "x^a_b^c" << "--s-" << QList<double>{0, 1, 1, 1.75};
    QTest::newRow("scripts of one kind follow each other") << "^{1}^{2}" << "--" << QList<double>{0, 0.75};
    QTest::newRow("subscript before a superscript") << "_{82}^{208}Pb"
                                                    << "--sss--" << QList<double>{0.75, 1.5, 0, 0.75, 1.5, 2.25, 3.25};
}

// A script that follows a script of the other kind at once stands over (or
// under) it: in front of a word flush right against it, as nuclides are
// written, and otherwise starting where the first began.
void TstGralText::stackedScripts()
{
    QFETCH(QString, text);
    QFETCH(QString, stacked);
    QFETCH(QList<double>, starts);
    const std::vector<MarkupChar> chars = parseMarkup(text.toStdString());
    QCOMPARE(int(chars.size()), stacked.size());
    for (int i = 0; i < stacked.size(); ++i)
        QCOMPARE(chars[std::size_t(i)].stacked, stacked[i] == 's');

    TextFixture f;
    f.g.GralWinPrintString(100, 500, 0, 0, 10, 0, text.toStdString());
    const std::vector<Op> t = f.texts();
    QCOMPARE(int(t.size()), starts.size());
    const double unit = 2.0 * 10 * 0.5; // character width at size 10 and TextFact 0.5
    for (int i = 0; i < starts.size(); ++i)
        QVERIFY2(near(t[std::size_t(i)].x1 - t[0].x1 + starts[0] * unit, starts[i] * unit),
                 qPrintable(QString("character %1 at %2, not %3").arg(i).arg((t[std::size_t(i)].x1 - t[0].x1) / unit + starts[0]).arg(starts[i])));
    // the whole is as wide as the longer of a stack, not the sum
    double total = 0;
    std::vector<double> advances;
    for (const MarkupChar& c : chars)
        advances.push_back(c.factor);
    markupPositions(chars, advances, total);
    double expectedTotal = 0;
    for (int i = 0; i < starts.size(); ++i)
        expectedTotal = std::max(expectedTotal, starts[i] + chars[std::size_t(i)].factor);
    QVERIFY(near(total, expectedTotal));
}

QTEST_APPLESS_MAIN(TstGralText)
#include "tst_graltext.moc"

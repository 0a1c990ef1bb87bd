// The mark-up as the two readers apply it: figure texts drawn by the plotting
// class and labels printed on windows. One table of cases runs through both;
// they agree wherever their rules are the same and differ only where window
// labels take a doubled "^", "_", "{" or "}" as that character.
#include "graphics/gralcls.h"
#include "graphics/markup.h"
#include "mainwin/printmarkup.h"

#include "recordingsurface.h"

#include <QImage>
#include <array>
#include <cmath>
#include <QtTest>

using namespace kerno;

namespace {

/** What a reader made of a text: per drawn character its text (a Greek
 *  letter already mapped), its level ('0', '^' raised, '_' lowered) and its
 *  column ('t' text font, 's' symbol set). */
struct Reading {
    QString shown;
    QString levels;
    QString columns;
    bool operator==(const Reading&) const = default;
};

char *toString(const Reading& r)
{
    return QTest::toString(QStringLiteral("[%1] [%2] [%3]").arg(r.shown, r.levels, r.columns));
}

/** The expected reading of source characters: a 's' column shows the Greek
 *  letter of the symbol set. */
Reading expected(const QString& chars, const QString& levels, const QString& columns)
{
    Reading r{QString(), levels, columns};
    for (int i = 0; i < chars.size(); ++i) {
        const char32_t c = chars[i].unicode();
        const char32_t shown = i < columns.size() && columns[i] == QLatin1Char('s') ? symbolToUnicode(c) : c;
        r.shown += QString::fromUcs4(&shown, 1);
    }
    return r;
}

/** A figure text through GralCls onto a recording surface. */
Reading readFigure(const QString& text)
{
    test::RecordingSurface surface;
    GraCascade cascade;
    GralCls g;
    g.GralGrStr(surface, "landscape", 1.0f, cascade);
    surface.ops.clear();
    // the plain line of the reference point: a cell top a half-height above it
    const double size = 10.0;
    g.GralWinPrintString(1000, 500, 0, 0, size, 0, text.toStdString());
    // the size in force after the call is the text's own; a script is 0.75 of it
    const double normalSize = surface.attr.fontSize;
    const double baseline = 500 + surface.textHeight("A") / 2;
    Reading r;
    for (const test::Op& op : surface.of(test::Op::Text)) {
        r.shown += QString::fromStdString(op.text);
        const double dy = op.y1 - baseline;
        const bool scripted = std::abs(op.attr.fontSize - 0.75 * normalSize) < 1e-9;
        const bool plain = std::abs(op.attr.fontSize - normalSize) < 1e-9;
        r.levels += plain && std::abs(dy) < 1e-9 ? QLatin1Char('0')
                    : scripted && dy > 0      ? QLatin1Char('^')
                    : scripted && dy < 0      ? QLatin1Char('_')
                                              : QLatin1Char('?');
        r.columns += QLatin1Char('?'); // filled from the mapping below
    }
    // the symbol column shows as its Greek letter: recover it from the source
    const std::vector<MarkupChar> chars = parseMarkup(text.toStdString(), MarkupRules::Figure);
    for (int i = 0; i < r.columns.size() && i < int(chars.size()); ++i)
        r.columns[i] = chars[std::size_t(i)].column == 2 ? QLatin1Char('s') : QLatin1Char('t');
    return r;
}

/** A window label through the layout of PrintMarkup, without the blank it appends. */
Reading readWindow(const QString& text)
{
    QImage img(400, 100, QImage::Format_RGB32);
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPointSizeF(12);
    const MarkupLayout l = layoutMarkup(f, &img, 10, 40, 0, 12, 0, text);
    Reading r;
    if (l.glyphs.empty() || l.glyphs.back().text != QLatin1String(" "))
        return {QStringLiteral("<no appended blank>"), {}, {}};
    for (std::size_t i = 0; i + 1 < l.glyphs.size(); ++i) {
        const MarkupGlyph& g = l.glyphs[i];
        r.shown += g.text;
        const qreal dy = g.topLeft.y() - 40;
        // the Greek letters are moved to the text's baseline: judge the level by the size
        const bool scripted = g.pointSize < 12;
        r.levels += !scripted ? QLatin1Char('0') : dy < 0 ? QLatin1Char('^') : QLatin1Char('_');
        r.columns += g.symbol ? QLatin1Char('s') : QLatin1Char('t');
    }
    return r;
}

} // namespace

Q_DECLARE_METATYPE(Reading)

class TestMarkupReaders : public QObject {
    Q_OBJECT
private slots:
    void bothReaders_data();
    void bothReaders();
};

void TestMarkupReaders::bothReaders_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Reading>("figure");
    QTest::addColumn<Reading>("window");
    // the same rules give the same reading
    auto same = [](const char* name, const QString& text, const char* chars, const char* levels, const char* columns) {
        const Reading r = expected(QString::fromUtf8(chars), QString::fromLatin1(levels), QString::fromLatin1(columns));
        QTest::newRow(name) << text << r << r;
    };
    // where window labels take a doubled character literally
    auto differ = [](const char* name, const QString& text, std::array<const char*, 3> fig,
                     std::array<const char*, 3> win) {
        QTest::newRow(name) << text << expected(fig[0], fig[1], fig[2]) << expected(win[0], win[1], win[2]);
    };
    same("parameter label", "V_{p0}", "Vp0", "0__", "ttt");
    same("one character raised", "x^2y", "x2y", "0^0", "ttt");
    same("group raised", "10^{-3}", "10-3", "00^^", "tttt");
    same("nucleus label", "^{40}Ca_{20}", "40Ca20", "^^00__", "tttttt");
    same("the last script command wins", "x^_2", "x2", "0_", "tt");
    same("braces without a script", "{xy}z", "xyz", "000", "ttt");
    same("closing brace ends the script", "a^{b}c", "abc", "0^0", "ttt");
    same("stray closing brace", "a}b", "ab", "00", "tt");
    same("single backslash is a character", "a\\b", "a\\b", "000", "ttt");
    same("Greek letter then text", "\\\\ab", "ab", "00", "st");
    same("Greek to the end of a group", "{\\\\ab}c", "abc", "000", "sst");
    same("Greek command before a group", "\\\\{ab}c", "abc", "000", "sst");
    same("lowered Greek", "V_\\\\s", "Vs", "0_", "ts");
    same("Greek subscript group", "r_{\\\\m}", "rm", "0_", "ts");
    // a second pair of backslashes toggles the symbol flag but stays in the
    // symbol column; with the flag off, the group's end keeps the column and
    // the next character outside the group ends it
    same("second pair inside a group", "{\\\\ab\\\\c}d", "abcd", "0000", "ssss");
    same("second pair inside a group, then text", "{\\\\ab\\\\c}de", "abcde", "00000", "sssst");
    same("two pairs outside a group", "\\\\\\\\ab", "ab", "00", "st");
    same("empty", "", "", "", "");
    differ("doubled caret", "x^^2", {"x2", "0^", "tt"}, {"x^2", "000", "ttt"});
    differ("tripled caret", "x^^^2", {"x2", "0^", "tt"}, {"x^2", "00^", "ttt"});
    differ("doubled underscore", "a__b", {"ab", "0_", "tt"}, {"a_b", "000", "ttt"});
    differ("doubled opening brace", "{{c", {"c", "0", "t"}, {"{c", "00", "tt"});
    differ("doubled closing brace", "c}}", {"c", "0", "t"}, {"c}", "00", "tt"});
    differ("literal brace inside a raised group", "x^{a}}b}", {"xab", "0^0", "ttt"}, {"xa}b", "0^^^", "tttt"});
}

void TestMarkupReaders::bothReaders()
{
    QFETCH(QString, text);
    QFETCH(Reading, figure);
    QFETCH(Reading, window);
    QCOMPARE(readFigure(text), figure);
    QCOMPARE(readWindow(text), window);
}

QTEST_MAIN(TestMarkupReaders)
#include "tst_markupreaders.moc"

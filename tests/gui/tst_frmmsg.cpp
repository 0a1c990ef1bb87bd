// The message window: wrapping of its lines, its width, its buttons, its
// pictures and the place where it comes back.
#include "displays/frmmsg.h"
#include "platform/windowfont.h"
#include "modaldriver.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using kerno::FrmMsg;
using kerno::MsgLine;
using kerno::MsgPrintedLine;
using kerno::MsgShow;
using kerno::MsgWidth;
using kerno::test::ModalDriver;

// Each slot runs as its own test in declaration order, and every slot reaches the window through
// FrmMsg::instance(), so what one MsgShow call leaves there, such as the saved position, is still
// there for the next call.
class TestFrmMsg : public QObject {
    Q_OBJECT

private:
    // A fresh metrics object is built on each call from the same 11-point font that initTestCase
    // checks, so every expected width is measured in floating units of that font.
    QFontMetricsF metrics() const { return QFontMetricsF(kerno::windowFont(11)); }
    // The advance of one "A" is the unit the tests use for widths: a row asking for 20 letters
    // gets a maximum width of 20 times this advance.
    double letterA() const { return metrics().horizontalAdvance(QLatin1Char('A')); }

private slots:
    // This runs once before any test and stops the run if the font family differs, because every
    // expected cut point depends on that font's advances.
    void initTestCase()
    {
        // every width below is measured in this font
        QVERIFY(QFontInfo(kerno::windowFont(11)).family().contains(QLatin1String("Liberation Sans")));
    }

    // Each row pairs a line with a width that is too small for it, so the line must wrap into more
    // than one printed part.
    void wrapsAtBlanks_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("letters"); // maximum width in letters "A"
        QTest::newRow("sentence") << QStringLiteral("The Potential Cannot Accommodate 20 Protons in this very shallow well at all") << 20;
        QTest::newRow("short words") << QStringLiteral("a b c d e f g h i j k l m n o p q r s t u v w x y z") << 5;
        QTest::newRow("double blanks") << QStringLiteral("one  two  three  four  five  six  seven") << 8;
        QTest::newRow("trailing blank") << QStringLiteral("alpha beta gamma delta ") << 10;
    }
    // MsgLine is given the origin (7, 11), so the test can check where each part is placed as well
    // as where the line is cut.
    void wrapsAtBlanks()
    {
        QFETCH(QString, line);
        QFETCH(int, letters);
        const auto fm = metrics();
        const double maxWidth = letters * letterA();
        std::vector<MsgPrintedLine> printed;
        // MsgLine returns the number of parts and, because the pointer is not null, also fills
        // printed with each part's text and position.
        const int n = MsgLine(fm, line, maxWidth, 7, 11, &printed);
        QCOMPARE(n, int(printed.size()));
        QVERIFY(n > 1);
        // The expected line pitch is twice the width of "A", rounded. If "A" were 7.34 wide, the
        // pitch would be 15 and the parts would sit at y = 11, 26, 41 and so on.
        const int pitch = qRound(2 * letterA());
        QStringList parts;
        for (int k = 0; k < n; ++k) {
            const auto& p = printed[std::size_t(k)];
            // No part may be wider than the limit, and a failure prints the part that broke it.
            QVERIFY2(fm.horizontalAdvance(p.text) <= maxWidth, qPrintable(p.text));
            // Every part keeps the given x of 7, and y moves down by one pitch for each part.
            QCOMPARE(p.pos, QPoint(7, 11 + k * pitch));
            QVERIFY(!p.text.isEmpty());
            parts << p.text;
        }
        // the cuts fall on blanks: joining with one blank gives the line back
        const QString joined = parts.join(QLatin1Char(' '));
        // A lost final blank is accepted because of the "trailing blank" row: the blank at the end
        // of the line does not come back as text of its own.
        QVERIFY2(joined == line || joined + QLatin1Char(' ') == line, qPrintable(joined));
        // and each cut is the last blank that fits: the next word would not
        for (int k = 0; k + 1 < n; ++k) {
            // section(' ', 0, 0) takes the next part up to its first blank. This check is what
            // shows the cut is the last blank that fits, and not just any blank.
            const QString longer = parts[k] + QLatin1Char(' ') + parts[k + 1].section(QLatin1Char(' '), 0, 0);
            QVERIFY2(fm.horizontalAdvance(longer) > maxWidth, qPrintable(longer));
        }
    }

    // In every row a single word is wider than the limit. In "narrower than a letter" the width is
    // 0, so no character fits and each part must hold exactly one character.
    void cutsLongWordBetweenCharacters_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("letters");
        QTest::newRow("one word") << QString(120, QLatin1Char('W')) << 30;
        QTest::newRow("mixed letters") << QStringLiteral("Supercalifragilisticexpialidocious") << 5;
        QTest::newRow("narrower than a letter") << QStringLiteral("MMM") << 0;
    }
    void cutsLongWordBetweenCharacters()
    {
        QFETCH(QString, line);
        QFETCH(int, letters);
        const auto fm = metrics();
        const double maxWidth = letters * letterA();
        std::vector<MsgPrintedLine> printed;
        // The origin is (0, 0) because this test checks the text of each part, not its position.
        const int n = MsgLine(fm, line, maxWidth, 0, 0, &printed);
        QVERIFY(n > 1);
        QString joined;
        for (const auto& p : printed) {
            QVERIFY(!p.text.isEmpty());
            // a part is as long as fits, but always at least one character
            QVERIFY(p.text.size() == 1 || fm.horizontalAdvance(p.text) <= maxWidth);
            joined += p.text;
        }
        // A cut inside a word drops nothing, so joining the parts with no separator must give back
        // the exact line.
        QCOMPARE(joined, line);
        for (int k = 0; k + 1 < n; ++k) {
            // Adding the next part's first character must overflow the limit, which shows that
            // each part takes as many characters as fit. With width 0, any single character
            // overflows.
            const QString longer = printed[std::size_t(k)].text + printed[std::size_t(k + 1)].text.left(1);
            QVERIFY(fm.horizontalAdvance(longer) > maxWidth);
        }
    }

    // An empty line gives no parts at all. A blank that reaches past the width must not start a
    // second, empty part.
    void countsWithoutPrinting_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("expected");
        QTest::newRow("empty") << QString() << 0;
        QTest::newRow("fits") << QStringLiteral("Energy Levels") << 1;
        QTest::newRow("only a blank beyond the width") << QStringLiteral("AAAAAAAAAA ") << 1;
    }
    void countsWithoutPrinting()
    {
        QFETCH(QString, line);
        QFETCH(int, expected);
        const auto fm = metrics();
        // The limit is exactly the advance of ten "A"s, so in "AAAAAAAAAA " only the trailing
        // blank lies beyond it.
        const double maxWidth = fm.horizontalAdvance(QStringLiteral("AAAAAAAAAA"));
        // With nullptr, MsgLine only counts the parts. The count must match the one it returns
        // when it also fills the vector.
        QCOMPARE(MsgLine(fm, line, maxWidth, 0, 0, nullptr), expected);
        std::vector<MsgPrintedLine> printed;
        QCOMPARE(MsgLine(fm, line, maxWidth, 0, 0, &printed), expected);
        QCOMPARE(int(printed.size()), expected);
    }

    // QChar(13) separates the lines. The width is the rounded advance of the widest line,
    // whichever position it has, and an empty text has width 0.
    void widthIsTheWidestLine()
    {
        const auto fm = metrics();
        const QString a = QStringLiteral("short");
        const QString b = QStringLiteral("a considerably longer line");
        QCOMPARE(MsgWidth(fm, a + QChar(13) + b + QChar(13) + a), qRound(fm.horizontalAdvance(b)));
        QCOMPARE(MsgWidth(fm, QString()), 0);
    }

    // Buttons are numbered from 1. When the window is closed without pressing a button, the
    // expected result is still 1.
    void returnsThePressedButton_data()
    {
        QTest::addColumn<int>("press");
        QTest::addColumn<int>("expected");
        QTest::newRow("first") << 1 << 1;
        QTest::newRow("third") << 3 << 3;
        QTest::newRow("last") << 4 << 4;
        QTest::newRow("closed without a button") << 0 << 1;
    }
    void returnsThePressedButton()
    {
        QFETCH(int, press);
        QFETCH(int, expected);
        const QStringList captions{"&Continua", "&Esci", "Co&pia", "&Stampa"};
        // The driver must exist before MsgShow is called, because MsgShow only returns once the
        // modal window has been answered; handled() then counts the windows it answered.
        ModalDriver driver(press);
        // The arguments are: no owner, the title, an empty text, picture 1, and the captions; the
        // "&" in each caption marks its shortcut letter.
        const int pressed = MsgShow(nullptr, QStringLiteral("Scelta"), QString(), 1, captions);
        QCOMPARE(driver.handled(), 1);
        QCOMPARE(pressed, expected);
        QCOMPARE(driver.lastTitle(), QStringLiteral("Scelta"));
        QCOMPARE(driver.lastButtons(), captions);
        // the buttons made for this call are gone again
        QCOMPARE(int(FrmMsg::instance().findChildren<QPushButton*>().size()), 1);
    }

    // The callback runs while the window is shown and collects the geometry of every push button,
    // including any the window already had.
    void buttonsDoNotOverlap()
    {
        QList<QRect> rects;
        ModalDriver driver(1, [&rects](QWidget* w) {
            for (QPushButton* b : w->findChildren<QPushButton*>())
                rects << b->geometry();
            // Only the last rectangle collected is checked to lie inside the window's own
            // rectangle.
            QVERIFY(w->rect().contains(rects.back()));
        });
        MsgShow(nullptr, QStringLiteral("t"), QStringLiteral("x"), 0, {"&Continua", "&Esci", "Co&pia", "&Stampa"});
        // A count of exactly four means the window showed exactly one push button per caption. The
        // double loop then checks every pair for overlap.
        QCOMPARE(rects.size(), 4);
        for (int i = 0; i < rects.size(); ++i)
            for (int j = i + 1; j < rects.size(); ++j)
                QVERIFY(!rects[i].intersects(rects[j]));
    }

    // Pictures 1 to 4 each map to a label with its own object name. The values 0, 7 and -1 show no
    // picture at all.
    void showsThePicture_data()
    {
        QTest::addColumn<int>("picture");
        QTest::addColumn<QString>("label");
        QTest::newRow("question") << 1 << "ImgDom";
        QTest::newRow("exclamation") << 2 << "ImgEsc";
        QTest::newRow("information") << 3 << "ImgInf";
        QTest::newRow("stop") << 4 << "ImgStp";
        QTest::newRow("none") << 0 << QString();
        QTest::newRow("out of range") << 7 << QString();
        QTest::newRow("negative") << -1 << QString();
    }
    void showsThePicture()
    {
        QFETCH(int, picture);
        QFETCH(QString, label);
        QStringList shown;
        int textX = -1;
        ModalDriver driver(1, [&](QWidget* w) {
            for (QLabel* l : w->findChildren<QLabel*>())
                if (l->isVisible())
                    shown << l->objectName();
            // The text "Testo" always prints at least one line, so front() is valid here. Its x is
            // read while the window is still open.
            textX = FrmMsg::instance().printedLines().front().pos.x();
        });
        MsgShow(nullptr, QStringLiteral("t"), QStringLiteral("Testo"), picture, {"&Continua"});
        // pictureShown() reports 0 for any value outside 1 to 4, not the value that was passed in.
        QCOMPARE(FrmMsg::instance().pictureShown(), label.isEmpty() ? 0 : picture);
        QCOMPARE(shown, label.isEmpty() ? QStringList() : QStringList{label});
        if (!label.isEmpty()) {
            // the text starts to the right of the picture
            QLabel* img = FrmMsg::instance().findChild<QLabel*>(label);
            // QRect::right() is left + width - 1, so a text x greater than it means the text
            // starts in a later column than the picture's last one.
            QVERIFY(textX > img->geometry().right());
        }
    }

    // "Ok" is far narrower than fifty letters, yet the text width still comes out as the
    // fifty-letter minimum.
    void shortMessageIsFiftyLettersWide()
    {
        int windowWidth = 0;
        ModalDriver driver(1, [&](QWidget* w) { windowWidth = w->width(); });
        MsgShow(nullptr, QStringLiteral("t"), QStringLiteral("Ok"), 0, {"&Continua"});
        // If "A" were 7.34 wide, this would give qRound(367.0) = 367.
        const int fifty = qRound(50 * letterA());
        QCOMPARE(FrmMsg::instance().textWidth(), fifty);
        QVERIFY(windowWidth >= fifty);
        QCOMPARE(int(FrmMsg::instance().printedLines().size()), 1);
    }

    // With an empty text no line is printed, but the picture and the buttons still give the window
    // some height, which the test bounds below 200.
    void emptyTextShowsPictureAndButtonsOnly()
    {
        int windowHeight = 0;
        ModalDriver driver(1, [&](QWidget* w) { windowHeight = w->height(); });
        MsgShow(nullptr, QStringLiteral("t"), QString(), 1, {"&Continua", "&Esci"});
        QVERIFY(FrmMsg::instance().printedLines().empty());
        QVERIFY(windowHeight > 0);
        QVERIFY(windowHeight < 200);
    }

    // The three lines, separated by QChar(13), need all three kinds of handling: a short line that
    // fits, a line cut at blanks, and a 300-letter word cut between characters.
    void longTextIsWrappedInsideTheWindow()
    {
        const QString word = QStringLiteral("parola ");
        // trimmed() drops the final blank, so the parts rejoined with single blanks must equal
        // this line exactly.
        const QString longLine = word.repeated(60).trimmed();
        const QString longWord(300, QLatin1Char('x'));
        const QString text = QStringLiteral("Prima riga") + QChar(13) + longLine + QChar(13) + longWord;
        std::vector<MsgPrintedLine> lines;
        QSize windowSize;
        ModalDriver driver(1, [&](QWidget* w) {
            lines = FrmMsg::instance().printedLines();
            windowSize = w->size();
        });
        MsgShow(nullptr, QStringLiteral("t"), text, 3, {"&Continua"});
        const int wt = FrmMsg::instance().textWidth();
        // The text width is at least the fifty-letter minimum, and it may be larger for long text.
        QVERIFY(wt >= qRound(50 * letterA()));
        const auto fm = metrics();
        // The check of more than four lines needs the short first line plus several parts from
        // each of the two long lines.
        QVERIFY(int(lines.size()) > 4);
        QCOMPARE(lines.front().text, QStringLiteral("Prima riga"));
        QString words, letters;
        int previousY = -1;
        for (std::size_t k = 0; k < lines.size(); ++k) {
            QVERIFY(fm.horizontalAdvance(lines[k].text) <= wt);
            // The y positions must strictly increase, so no two printed lines share a row.
            QVERIFY(lines[k].pos.y() > previousY);
            previousY = lines[k].pos.y();
            QVERIFY(lines[k].pos.x() + fm.horizontalAdvance(lines[k].text) <= windowSize.width());
            // Parts of the word line start with "parola" and are rejoined with one blank. Parts of
            // the long word start with "x" and are joined with no separator. "Prima riga" matches
            // neither.
            if (lines[k].text.startsWith(QLatin1String("parola")))
                words += (words.isEmpty() ? QString() : QStringLiteral(" ")) + lines[k].text;
            if (lines[k].text.startsWith(QLatin1Char('x')))
                letters += lines[k].text;
        }
        QCOMPARE(words, longLine);
        QCOMPARE(letters, longWord);
        // the last line lies above the buttons
        QVERIFY(previousY + fm.height() < windowSize.height() - 30);
    }

    // The first window is moved while open. Once it closes, msgPos() holds that point, and a
    // second window with a different title, text, picture and buttons must open at the same point.
    void comesBackWhereTheUserLeftIt()
    {
        const QPoint moved(137, 91);
        {
            // The inner scope destroys the first driver before the second one is created, so each
            // MsgShow call is answered by its own driver.
            ModalDriver first(1, [&](QWidget* w) { w->move(moved); });
            MsgShow(nullptr, QStringLiteral("uno"), QStringLiteral("Primo"), 3, {"&Continua"});
            QCOMPARE(first.handled(), 1);
        }
        QVERIFY(FrmMsg::instance().msgPos().has_value());
        QCOMPARE(*FrmMsg::instance().msgPos(), moved);

        QPoint shownAt;
        ModalDriver second(1, [&](QWidget* w) { shownAt = w->pos(); });
        // The content differs in size from the first call, yet the window is not placed anew. It
        // opens where the user left it.
        MsgShow(nullptr, QStringLiteral("due"), QStringLiteral("Un testo diverso e più lungo"), 2, {"&Continua", "&Esci"});
        QCOMPARE(shownAt, moved);
    }

    // The line edit owns the message. After the message closes, keyboard focus must come back to
    // it.
    void focusGoesBackToTheOwner()
    {
        QWidget owner;
        auto* edit = new QLineEdit(&owner);
        owner.resize(300, 200);
        owner.show();
        // The owner must be shown and exposed before setFocus() can give the edit the focus.
        QVERIFY(QTest::qWaitForWindowExposed(&owner));
        edit->setFocus();
        ModalDriver driver(1);
        MsgShow(edit, QStringLiteral("t"), QStringLiteral("x"), 3, {"&Continua"});
        QCOMPARE(driver.handled(), 1);
        // QTRY_COMPARE retries for a while, because the focus may return through queued events
        // after MsgShow has returned.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(edit));
    }
};

// QTEST_MAIN creates the application and runs the slots. The .moc include is needed because
// Q_OBJECT is declared in this .cpp file.
QTEST_MAIN(TestFrmMsg)
#include "tst_frmmsg.moc"

// The value-input dialog with its two descriptors: layout, navigation,
// refusal of non-numbers and of an impossible nucleus, confirm and cancel.
#include "displays/frmmsg.h"
#include "mainwin/inpfrm.h"
#include "mainwin/inputlayout.h"
#include "model/commands.h"
#include "model/defaults.h"
#include "model/model.h"
#include "model/numformat.h"
#include "model/texts.h"

#include "modaldriver.h"

#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace kerno;

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

/** The fields of the model that a dialog may write. */
struct Snapshot {
    std::int16_t z, n, a, zOld, nOld, aOld;
    std::array<std::array<float, 6>, 7> par;
    bool spinOrb, resOK;
    explicit Snapshot(const Model& m)
        : z(m.ZPro), n(m.NNeu), a(m.ANuc), zOld(m.ZProOld), nOld(m.NNeuOld), aOld(m.ANucOld), par(m.ParTab),
          spinOrb(m.SpinOrb), resOK(m.ResOK)
    {
    }
    bool operator==(const Snapshot&) const = default;
};

} // namespace

class TestInpFrm : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void nucleusDescriptor_data();
    void nucleusDescriptor();
    void parameterDescriptor_data();
    void parameterDescriptor();
    void openBuildsCellsOnTheGrid();
    void navigation_data();
    void navigation();
    void cellClickMovesEditBox();
    void letterRefused();
    void committedTextIsReformatted();
    void nucleusKeepsMass();
    void nucleusNewMassRefillsDefaults();
    void nucleusRounding_data();
    void nucleusRounding();
    void nucleusOutOfRangeRefused_data();
    void nucleusOutOfRangeRefused();
    void spinOrbitFromStrengths_data();
    void spinOrbitFromStrengths();
    void parametersOutOfRangeRefused_data();
    void parametersOutOfRangeRefused();
    void diffusenessFloor_data();
    void diffusenessFloor();
    void threeValuesForShapesOneToFour();
    void cancelAfterEdits_data();
    void cancelAfterEdits();
    void confirmWithoutChangesClearsResOK_data();
    void confirmWithoutChangesClearsResOK();
    void captionsFollowLanguage();
    void reopeningRebuildsCells();
    void closesWithOwner();

private:
    void typeValue(int index, const QString& text);
    // Sends one key click to the edit box, because the dialog handles navigation, Escape and the
    // refusal checks there rather than on the cells.
    void press(Qt::Key key) { QTest::keyClick(frm->editBox(), key); }

    // Each test gets its own model; the dialog keeps a reference to it, so the model must outlive
    // the dialog. cleanup() therefore deletes the owner before resetting this pointer.
    std::unique_ptr<Model> model;
    QMainWindow* owner = nullptr;
    // A QPointer clears itself when Qt deletes the dialog along with its parent, so cleanup() can
    // check that deleting the owner also took the dialog.
    QPointer<InpFrm> frm;
    // Counts calls to the injected beeper, so refusal beeps can be checked as numbers.
    int beeps = 0;
};

// Builds a fresh model, owner and dialog for every test slot, so values written by one test never
// reach the next. The owner is shown so the dialog's position relative to it is real geometry.
void TestInpFrm::init()
{
    model = std::make_unique<Model>();
    owner = new QMainWindow;
    owner->resize(800, 600);
    owner->show();
    frm = new InpFrm(*model, owner);
    beeps = 0;
    // Replaces the dialog's beeper with a counter. A refusal then raises beeps by
    // InpFrm::RefusalBeeps per refusal.
    frm->setBeeper([this] { ++beeps; });
}

// Order matters: the dialog is a child of the owner and holds a reference to the model. Deleting
// the owner first destroys the dialog while the model still exists.
void TestInpFrm::cleanup()
{
    delete owner; // takes the dialog with it
    owner = nullptr;
    QVERIFY(frm.isNull());
    model.reset();
}

// moveTo commits the current edit and moves the edit box to the 1-based cell index. selectAll
// makes the typed text replace the cell's text instead of being inserted into it.
void TestInpFrm::typeValue(int index, const QString& text)
{
    QVERIFY(frm->moveTo(index));
    frm->editBox()->selectAll();
    QTest::keyClicks(frm->editBox(), text);
}

void TestInpFrm::nucleusDescriptor_data()
{
    QTest::addColumn<int>("lang");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("protons");
    QTest::addColumn<QString>("neutrons");
    // Lang 1 gives Italian texts and 2 gives English, as the row names show.
    QTest::newRow("Italian") << 1 << "Nucleo:" << "Numero di Protoni" << "Numero di Neutroni";
    QTest::newRow("English") << 2 << "Nucleus:" << "Number of Protons" << "Number of Neutrons";
}

// nucleusLayout is pure data built from the model without any widgets. This test pins down its
// character-grid coordinates and its value texts.
void TestInpFrm::nucleusDescriptor()
{
    QFETCH(int, lang);
    QFETCH(QString, title);
    QFETCH(QString, protons);
    QFETCH(QString, neutrons);
    model->Lang = std::int16_t(lang);
    // fillTexts must run after Lang is set, so the layout picks up texts in that language.
    fillTexts(*model);
    model->ZPro = 19;
    model->NNeu = 21;
    const InputLayout l = nucleusLayout(*model);
    QCOMPARE(l.InpMode, std::int16_t(1));
    QCOMPARE(l.bottomRow, 8);
    QCOMPARE(l.rightCol, 31);
    QCOMPARE(l.frames.size(), std::size_t(2));
    // Frame tuples are (top, left, bottom, right, style) in character rows and columns. The body
    // frame spans rows 3 to 8, and the title frame spans rows 1 to 3, sharing row 3 with it.
    QCOMPARE((std::array{l.frames[0].top, l.frames[0].left, l.frames[0].bottom, l.frames[0].right, l.frames[0].style}),
             (std::array{3, 1, 8, 31, 3}));
    QCOMPARE((std::array{l.frames[1].top, l.frames[1].left, l.frames[1].bottom, l.frames[1].right, l.frames[1].style}),
             (std::array{1, 1, 3, 31, 2}));
    QCOMPARE(l.labels.size(), std::size_t(3));
    QCOMPARE(l.labels[0].text, title);
    // Label tuples are (row, col, align). Only the title label uses align 1; the two caption
    // labels use 0.
    QCOMPARE((std::array{l.labels[0].row, l.labels[0].col, l.labels[0].align}), (std::array{2, 16, 1}));
    QCOMPARE(l.labels[1].text, protons);
    QCOMPARE((std::array{l.labels[1].row, l.labels[1].col, l.labels[1].align}), (std::array{5, 3, 0}));
    QCOMPARE(l.labels[2].text, neutrons);
    QCOMPARE((std::array{l.labels[2].row, l.labels[2].col, l.labels[2].align}), (std::array{7, 3, 0}));
    QCOMPARE(l.values.size(), std::size_t(2));
    const InputValue& z = l.values[0];
    const InputValue& n = l.values[1];
    QCOMPARE(z.name, QStringLiteral("Z"));
    QCOMPARE(n.name, QStringLiteral("N"));
    // Value tuples are (nameRow, nameCol, nameJust, cellRow, cellCol, cellWidth). Each name sits
    // on its cell's row, four columns left of the cell.
    QCOMPARE((std::array{z.nameRow, z.nameCol, z.nameJust, z.cellRow, z.cellCol, z.cellWidth}),
             (std::array{5, 20, 1, 5, 24, -5}));
    QCOMPARE((std::array{n.nameRow, n.nameCol, n.nameJust, n.cellRow, n.cellCol, n.cellWidth}),
             (std::array{7, 20, 1, 7, 24, -5}));
    // The texts come from ZPro 19 and NNeu 21 set above, written without decimals.
    QCOMPARE(z.text, QStringLiteral("19"));
    QCOMPARE(n.text, QStringLiteral("21"));
    QVERIFY(z.numeric() && n.numeric());
}

// Shape 5 is left as the model's default, which the test does not select. Shapes other than 5 show
// three values instead of the six Woods-Saxon values.
void TestInpFrm::parameterDescriptor_data()
{
    QTest::addColumn<int>("lang");
    QTest::addColumn<int>("shape");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("nucleusLine");
    QTest::addColumn<QString>("parametersLabel");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("texts");
    const QStringList ws{"V_{p0}", "V_{n0}", "V_{pso}", "V_{nso}", "R_{0}", "d"};
    const QStringList three{"V_{p0}", "V_{n0}", "R_{0}"};
    // Z = 20, N = 20 is the nucleus of a fresh model, and the value texts are that shape's default
    // parameters.
    QTest::newRow("Woods-Saxon, Italian") << 1 << 5 << "Potenziale: Saxon-Woods" << "Nucleo: Z = 20, N = 20"
                                          << "Parametri:" << ws << QStringList{"60", "60", "10", "10", "4.1", ".5"};
    QTest::newRow("Woods-Saxon, English") << 2 << 5 << "Potential: Saxon-Woods" << "Nucleus: Z = 20, N = 20"
                                          << "Parameters:" << ws << QStringList{"60", "60", "10", "10", "4.1", ".5"};
    QTest::newRow("finite well") << 1 << 2 << "Potenziale: Buca" << "Nucleo: Z = 20, N = 20" << "Parametri:" << three
                                 << QStringList{"60", "60", "4.1"};
    QTest::newRow("infinite well, English") << 2 << 1 << "Potential: Infinite Well" << "Nucleus: Z = 20, N = 20"
                                            << "Parameters:" << three << QStringList{"60", "60", "4.1"};
}

void TestInpFrm::parameterDescriptor()
{
    QFETCH(int, lang);
    QFETCH(int, shape);
    QFETCH(QString, title);
    QFETCH(QString, nucleusLine);
    QFETCH(QString, parametersLabel);
    QFETCH(QStringList, names);
    QFETCH(QStringList, texts);
    model->Lang = std::int16_t(lang);
    fillTexts(*model);
    // Shape 5 is already in force on a fresh model, so only the other shapes are selected.
    if (shape != 5)
        selectShape(*model, std::int16_t(shape));
    const InputLayout l = parameterLayout(*model);
    // InpMode 3 marks the parameter dialog, where the nucleus dialog uses 1.
    QCOMPARE(l.InpMode, std::int16_t(3));
    QCOMPARE(l.bottomRow, 12);
    QCOMPARE(l.rightCol, 51);
    QCOMPARE((std::array{l.frames[0].top, l.frames[0].left, l.frames[0].bottom, l.frames[0].right, l.frames[0].style}),
             (std::array{3, 1, 12, 51, 3}));
    QCOMPARE((std::array{l.frames[1].top, l.frames[1].left, l.frames[1].bottom, l.frames[1].right, l.frames[1].style}),
             (std::array{1, 1, 3, 51, 2}));
    QCOMPARE(l.labels.size(), std::size_t(3));
    QCOMPARE(l.labels[0].text, title);
    QCOMPARE((std::array{l.labels[0].row, l.labels[0].col, l.labels[0].align}), (std::array{2, 26, 1}));
    QCOMPARE(l.labels[1].text, nucleusLine);
    QCOMPARE((std::array{l.labels[1].row, l.labels[1].col, l.labels[1].align}), (std::array{5, 3, 0}));
    QCOMPARE(l.labels[2].text, parametersLabel);
    QCOMPARE((std::array{l.labels[2].row, l.labels[2].col, l.labels[2].align}), (std::array{7, 3, 0}));
    QCOMPARE(int(l.values.size()), names.size());
    for (int i = 0; i < names.size(); ++i) {
        const InputValue& v = l.values[std::size_t(i)];
        // Values fill two per row from row 7 on. Indices 0 and 1 land on row 7, 2 and 3 on row 9,
        // and 4 and 5 on row 11, which is just inside bottomRow 12.
        const int row = 7 + 2 * (i / 2);
        const bool right = i % 2 == 1;
        QCOMPARE(v.name, names[i]);
        QCOMPARE(v.text, texts[i]);
        // The left column has its name at column 16 and its cell at 23; the right column has them
        // at 34 and 41.
        QCOMPARE((std::array{v.nameRow, v.nameCol, v.nameJust}), (std::array{row, right ? 34 : 16, 6}));
        QCOMPARE((std::array{v.cellRow, v.cellCol, v.cellWidth}), (std::array{row, right ? 41 : 23, -10}));
    }
}

void TestInpFrm::openBuildsCellsOnTheGrid()
{
    // A fresh model is on shape 5, so the dialog builds six cells.
    frm->open(parameterLayout(*model));
    QVERIFY(frm->isVisible());
    QVERIFY(frm->isOpen());
    // open() writes the layout's InpMode into the model.
    QCOMPARE(model->InpMode, std::int16_t(3));
    // While the dialog is open, the owner is disabled but the dialog and its edit box stay
    // enabled.
    QVERIFY(!owner->isEnabled());
    QVERIFY(frm->isEnabled());
    QVERIFY(frm->editBox()->isEnabled());

    // the grid is the letter "A" of Arial 11 (Liberation Sans here)
    QFont arial(QStringLiteral("Liberation Sans"));
    arial.setPointSize(11);
    const QFontMetrics fm(arial);
    // The model's ChrW and ChrH must equal these metrics exactly, because every cell position
    // below is derived from them.
    QCOMPARE(model->ChrW, std::int16_t(fm.horizontalAdvance(QLatin1Char('A'))));
    QCOMPARE(model->ChrH, std::int16_t(fm.height()));
    const CharGrid g = frm->grid();

    QCOMPARE(frm->valueCount(), 6);
    for (int i = 1; i <= 6; ++i) {
        const InputValue& v = frm->layout().values[std::size_t(i - 1)];
        const QRect c = frm->cell(i)->geometry();
        // Column 1 starts at pixel 0, so a cell at cellCol 23 with chrW 8 starts at (23-1)*8 =
        // 176. The width is ten columns, matching cellWidth -10 in the descriptor.
        QCOMPARE(c.left(), int((v.cellCol - 1) * g.chrW));
        QCOMPARE(c.width(), int(10 * g.chrW));
        // the cell straddles its text row
        QVERIFY(c.top() <= (v.cellRow - 1) * g.chrH && c.bottom() >= v.cellRow * g.chrH - 1);
        // Every cell gets the same light grey (230, 230, 230) window background.
        QCOMPARE(frm->cell(i)->palette().color(QPalette::Window), QColor(230, 230, 230));
    }
    // the edit box sits inside cell 1 and holds its text
    QCOMPARE(frm->currentIndex(), 1);
    QVERIFY(frm->cell(1)->geometry().contains(frm->editBox()->geometry()));
    // The edit box starts on cell 1, holding the default proton depth text.
    QCOMPARE(frm->editBox()->text(), QStringLiteral("60"));
    // the dialog is as wide as its right column and sits below the owner's top edge
    QCOMPARE(frm->width(), int(51 * g.chrW));
    // The height is at least 14 rows, two more than the layout's bottomRow of 12.
    QVERIFY(frm->height() >= int(14 * g.chrH));
    // 2.7 rows below the owner's top edge, centred over it
    const QRect o = owner->frameGeometry();
    const QRect d = frm->frameGeometry();
    // With chrH 19, the offset is 2.7*19 = 51.3, which rounds to 51 pixels.
    QCOMPARE(d.top() - o.top(), int(std::lround(2.7 * g.chrH)));
    // One pixel of slack allows for integer halving of odd widths.
    QVERIFY(std::abs(d.center().x() - o.center().x()) <= 1);
    // The window title is the title label of the layout.
    QCOMPARE(frm->windowTitle(), QStringLiteral("Potenziale: Saxon-Woods"));
}

// The rows cover every key that moves the edit box, including wrapping at both ends for two values
// (nucleus) and six values (parameters).
void TestInpFrm::navigation_data()
{
    QTest::addColumn<bool>("parameters");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("expected");
    const int none = int(Qt::NoModifier);
    const int shift = int(Qt::ShiftModifier);
    QTest::newRow("nucleus: Enter to the next") << false << 1 << int(Qt::Key_Return) << none << 2;
    QTest::newRow("nucleus: Enter after the last wraps") << false << 2 << int(Qt::Key_Return) << none << 1;
    QTest::newRow("nucleus: keypad Enter") << false << 1 << int(Qt::Key_Enter) << none << 2;
    QTest::newRow("nucleus: Down after the last wraps") << false << 2 << int(Qt::Key_Down) << none << 1;
    // With two values, Up from 1 wraps round to 2, the last one.
    QTest::newRow("nucleus: Up before the first wraps") << false << 1 << int(Qt::Key_Up) << none << 2;
    QTest::newRow("parameters: Down") << true << 3 << int(Qt::Key_Down) << none << 4;
    QTest::newRow("parameters: Down after the last wraps") << true << 6 << int(Qt::Key_Down) << none << 1;
    QTest::newRow("parameters: Up") << true << 4 << int(Qt::Key_Up) << none << 3;
    QTest::newRow("parameters: Up before the first wraps") << true << 1 << int(Qt::Key_Up) << none << 6;
    QTest::newRow("nucleus: Tab to the next") << false << 1 << int(Qt::Key_Tab) << none << 2;
    QTest::newRow("parameters: Tab") << true << 2 << int(Qt::Key_Tab) << none << 3;
    QTest::newRow("parameters: Tab after the last wraps") << true << 6 << int(Qt::Key_Tab) << none << 1;
    QTest::newRow("parameters: Shift+Tab") << true << 4 << int(Qt::Key_Backtab) << shift << 3;
    QTest::newRow("parameters: Shift+Tab before the first wraps") << true << 1 << int(Qt::Key_Backtab) << shift << 6;
    // Tab with Shift held moves back as Backtab does, so the nucleus dialog goes from 2 to 1.
    QTest::newRow("nucleus: Tab with Shift held") << false << 2 << int(Qt::Key_Tab) << shift << 1;
}

void TestInpFrm::navigation()
{
    QFETCH(bool, parameters);
    QFETCH(int, start);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, expected);
    frm->open(parameters ? parameterLayout(*model) : nucleusLayout(*model));
    QVERIFY(frm->moveTo(start));
    QCOMPARE(frm->currentIndex(), start);
    // Qt normally uses Tab to move focus between widgets. Here the dialog must take the key
    // itself, as the focus check below shows.
    QTest::keyClick(frm->editBox(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(frm->currentIndex(), expected);
    QVERIFY(frm->cell(expected)->geometry().contains(frm->editBox()->geometry()));
    // The cell text is trimmed before the comparison, so the edit box holds the cell's text
    // without any surrounding blanks.
    QCOMPARE(frm->editBox()->text(), frm->cellText(expected).trimmed());
    // the keys move the edit box, never the focus away from it
    QCOMPARE(frm->focusWidget(), static_cast<QWidget*>(frm->editBox()));
    // Moves between valid values never beep.
    QCOMPARE(beeps, 0);
}

// open() leaves the edit box text selected: typing "55" without selectAll gives "55", not text
// appended to "60".
void TestInpFrm::cellClickMovesEditBox()
{
    frm->open(parameterLayout(*model));
    QTest::keyClicks(frm->editBox(), "55");
    // A click on a cell commits the edit box and moves it onto that cell, just as the keys do.
    QTest::mouseClick(frm->cell(5), Qt::LeftButton);
    QCOMPARE(frm->currentIndex(), 5);
    QCOMPARE(frm->editBox()->text(), QStringLiteral("4.1"));
    QCOMPARE(frm->cellText(1), QStringLiteral("55")); // the edit was committed on leaving
}

void TestInpFrm::letterRefused()
{
    // ResOK is set beforehand so the snapshot comparison would catch a refused confirm that still
    // cleared it.
    model->ResOK = true;
    const Snapshot before(*model);
    QSignalSpy applied(frm.data(), &InpFrm::applied);
    frm->open(nucleusLayout(*model));
    QVERIFY(!frm->refusalNote()->isVisible());
    // The edit box image before any refusal, for the colour comparison below.
    const QImage plain = frm->editBox()->grab().toImage();

    // "2a" does not parse as a number, so the move that Return asks for is refused.
    QTest::keyClicks(frm->editBox(), "2a");
    press(Qt::Key_Return);
    QCOMPARE(frm->currentIndex(), 1);                      // the edit box stays
    QCOMPARE(frm->editBox()->text(), QStringLiteral("2a"));
    // The cell keeps the default Z text; nothing was committed from the edit box.
    QCOMPARE(frm->cellText(1), QStringLiteral("20"));      // nothing committed
    QVERIFY(!frm->lastEditValid());
    // Refusals add up: 30 beeps after Return, 60 after Up and 90 after confirm.
    QCOMPARE(beeps, InpFrm::RefusalBeeps);
    QCOMPARE(InpFrm::RefusalBeeps, 30);
    // the visible sign: a note in the current language and a red edit box
    QVERIFY(frm->refusalNote()->isVisible());
    QCOMPARE(frm->refusalNote()->text(), qs(text(Txt::NotNumeric, model->Lang)));
    const QImage refused = frm->editBox()->grab().toImage();
    // A pixel near the right edge at mid-height counts as red when its red channel exceeds green
    // by more than 20. Before the refusal, it must not exceed green by more than 5.
    const QColor inside = refused.pixelColor(refused.width() - 4, refused.height() / 2);
    QVERIFY2(inside.red() > inside.green() + 20, qPrintable(inside.name()));
    const QColor before_ = plain.pixelColor(plain.width() - 4, plain.height() / 2);
    QVERIFY(before_.red() <= before_.green() + 5);

    // Up is refused just as Return was, so the index stays at 1.
    press(Qt::Key_Up);
    QCOMPARE(frm->currentIndex(), 1);
    QCOMPARE(beeps, 2 * InpFrm::RefusalBeeps);

    // confirm refuses to close as well
    frm->confirmButton()->click();
    QVERIFY(frm->isVisible());
    QVERIFY(frm->isOpen());
    QVERIFY(!owner->isEnabled());
    QCOMPARE(applied.count(), 0);
    QCOMPARE(beeps, 3 * InpFrm::RefusalBeeps);
    // A refused confirm leaves every model field as it was, ResOK true included.
    QVERIFY(Snapshot(*model) == before);

    // editing takes the sign away; a number goes through
    frm->editBox()->selectAll();
    QTest::keyClicks(frm->editBox(), "19");
    // The note hides as soon as the text is edited, before any commit.
    QVERIFY(!frm->refusalNote()->isVisible());
    press(Qt::Key_Return);
    // With a valid number, Return commits "19" to cell 1 and moves on to cell 2.
    QCOMPARE(frm->currentIndex(), 2);
    QCOMPARE(frm->cellText(1), QStringLiteral("19"));
}

// Committing parses the text and writes it back in the number format. " 20.50 " becomes "20.5"
// because blanks are accepted, and "2.1e1" becomes "21".
void TestInpFrm::committedTextIsReformatted()
{
    frm->open(nucleusLayout(*model));
    typeValue(1, " 20.50 ");
    press(Qt::Key_Return);
    // The cell may show a fraction even for Z; rounding to an integer happens only on confirm.
    QCOMPARE(frm->cellText(1), QStringLiteral("20.5"));
    typeValue(2, "2.1e1");
    press(Qt::Key_Return);
    QCOMPARE(frm->cellText(2), QStringLiteral("21"));
}

// Z 19 plus N 21 gives A 40, which equals the fresh model's 20 plus 20. The mass is unchanged, so
// the parameter table is not refilled.
void TestInpFrm::nucleusKeepsMass()
{
    model->ResOK = true;
    model->ParTab[5][5] = 4.5f; // a user's radius, which a refill would replace
    const auto parBefore = model->ParTab;
    QSignalSpy applied(frm.data(), &InpFrm::applied);
    QSignalSpy closed(frm.data(), &InpFrm::closed);
    frm->open(nucleusLayout(*model));
    typeValue(1, "19");
    typeValue(2, "21");
    frm->confirmButton()->click();
    QCOMPARE(model->ZPro, std::int16_t(19));
    QCOMPARE(model->NNeu, std::int16_t(21));
    QCOMPARE(model->ANuc, std::int16_t(40));
    QVERIFY(model->ParTab == parBefore);   // A unchanged: no default rule
    QVERIFY(!model->ResOK);                // but the results are gone
    QCOMPARE(applied.count(), 1);
    // applied carries false when A kept its value; nucleusNewMassRefillsDefaults shows true when A
    // changes.
    QCOMPARE(applied.at(0).at(0).toBool(), false);
    QCOMPARE(closed.count(), 1);
    QVERIFY(!frm->isVisible());
    QVERIFY(!frm->isOpen());
    QVERIFY(frm->confirmed());
    QVERIFY(owner->isEnabled());
    QCOMPARE(frm->valueCount(), 0); // the cells are gone
}

void TestInpFrm::nucleusNewMassRefillsDefaults()
{
    model->ParTab[5][5] = 4.5f;
    QSignalSpy applied(frm.data(), &InpFrm::applied);
    frm->open(nucleusLayout(*model));
    typeValue(1, "82");
    typeValue(2, "126");
    // confirm() takes the same path as the confirm button.
    frm->confirm();
    // 82 + 126 = 208, a new mass, so applied carries true and the user's 4.5 radius is replaced by
    // defaultRadius(208).
    QCOMPARE(model->ANuc, std::int16_t(208));
    QCOMPARE(applied.count(), 1);
    QCOMPARE(applied.at(0).at(0).toBool(), true);
    QCOMPARE(model->ParTab[5][5], float(defaultRadius(208)));
}

// Exact halves round to the even integer: 20.5 and 19.5 give 20, 21.5 gives 22 and 0.5 gives 0.
// Anything past a half, such as 20.51, rounds up to 21.
void TestInpFrm::nucleusRounding_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("stored");
    QTest::newRow("20.5 stores 20") << "20.5" << 20;
    QTest::newRow("21.5 stores 22") << "21.5" << 22;
    QTest::newRow("19.5 stores 20") << "19.5" << 20;
    QTest::newRow("20.51 stores 21") << "20.51" << 21;
    QTest::newRow("0.5 stores 0") << "0.5" << 0;
}

void TestInpFrm::nucleusRounding()
{
    QFETCH(QString, typed);
    QFETCH(int, stored);
    frm->open(nucleusLayout(*model));
    typeValue(1, typed);
    frm->confirm();
    QVERIFY(!frm->isOpen());
    QCOMPARE(int(model->ZPro), stored);
    // N stays at the default 20, so A is the stored Z plus 20. Z 0 is still accepted because N
    // supplies nucleons.
    QCOMPARE(int(model->ANuc), stored + 20);
}

// offending is the index the edit box returns to, and reason is the message text expected.
void TestInpFrm::nucleusOutOfRangeRefused_data()
{
    QTest::addColumn<QString>("z");
    QTest::addColumn<QString>("n");
    QTest::addColumn<int>("lang");
    QTest::addColumn<int>("offending");
    QTest::addColumn<int>("reason");
    QTest::newRow("Z above 111") << "112" << "20" << 1 << 1 << int(Txt::NucleusZTooLarge);
    QTest::newRow("Z negative, English") << "-1" << "20" << 2 << 1 << int(Txt::NucleusZNegative);
    // 1e6 does not fit the model's 16-bit Z, and it is reported as too large, not as an overflow
    // into another value.
    QTest::newRow("Z beyond 16 bits is too large") << "1e6" << "0" << 1 << 1 << int(Txt::NucleusZTooLarge);
    QTest::newRow("N negative") << "20" << "-3" << 1 << 2 << int(Txt::NucleusNNegative);
    QTest::newRow("N 99999 is too large, English") << "20" << "99999" << 2 << 2 << int(Txt::NucleusNTooLarge);
    // 111 and 32700 each pass alone, but A = 111 + 32700 = 32811 exceeds 32767. The fault is put
    // on N, at index 2.
    QTest::newRow("A beyond 32767") << "111" << "32700" << 1 << 2 << int(Txt::NucleusNTooLarge);
    // Z 0 with N 0 is reported against Z, at index 1.
    QTest::newRow("no nucleons") << "0" << "0" << 1 << 1 << int(Txt::NucleusNoNucleons);
    QTest::newRow("no nucleons, English") << "0" << "0" << 2 << 1 << int(Txt::NucleusNoNucleons);
}

void TestInpFrm::nucleusOutOfRangeRefused()
{
    QFETCH(QString, z);
    QFETCH(QString, n);
    QFETCH(int, lang);
    QFETCH(int, offending);
    QFETCH(int, reason);
    model->Lang = std::int16_t(lang);
    fillTexts(*model);
    model->ResOK = true;
    const Snapshot before(*model);
    QSignalSpy applied(frm.data(), &InpFrm::applied);
    QSignalSpy closed(frm.data(), &InpFrm::closed);
    frm->open(nucleusLayout(*model));
    typeValue(1, z);
    typeValue(2, n);

    QString title, message;
    bool dialogOpenMeanwhile = false;
    // Handles the one modal message window the refusal opens. It records the window's caption and
    // the lines FrmMsg printed, and checks that the dialog is still visible meanwhile.
    test::ModalDriver click(1, [&](QWidget* w) {
        title = w->windowTitle();
        for (const MsgPrintedLine& line : FrmMsg::instance().printedLines())
            message += line.text + QLatin1Char(' ');
        dialogOpenMeanwhile = frm->isVisible();
        return false;
    });
    frm->confirmButton()->click();
    QCOMPARE(click.handled(), 1);
    // The message caption uses capTxt with 1, the nucleus dialog's InpMode; the parameter test
    // uses 3.
    QCOMPARE(title, qs(capTxt(1, model->Lang)));
    QVERIFY2(message.simplified().contains(qs(text(Txt(reason), model->Lang))), qPrintable(message));
    QVERIFY(dialogOpenMeanwhile);

    // nothing changed, the dialog is still open on the value at fault
    QVERIFY(Snapshot(*model) == before);
    QVERIFY(frm->isVisible());
    QVERIFY(frm->isOpen());
    QVERIFY(!owner->isEnabled());
    QCOMPARE(applied.count(), 0);
    QCOMPARE(closed.count(), 0);
    QCOMPARE(frm->currentIndex(), offending);
    double typedZ = 0;
    // The typed Z was committed to cell 1 in the number format, though never to the model.
    QVERIFY(parseNumber(z.toStdString(), typedZ));
    QCOMPARE(frm->cellText(1), qs(FormatShort(typedZ)));
    // Range refusals show a message and do not beep; beeps belong to non-numbers only.
    QCOMPARE(beeps, 0);

    // a sound nucleus still goes through afterwards
    typeValue(1, "8");
    typeValue(2, "8");
    frm->confirm();
    QVERIFY(!frm->isOpen());
    // 8 + 8 = 16, so the dialog accepts a sound nucleus after a refusal.
    QCOMPARE(model->ANuc, std::int16_t(16));
    QCOMPARE(applied.count(), 1);
}

// SpinOrb comes out true exactly when either spin-orbit strength is non-zero. "0.0" and "-0" both
// count as zero.
void TestInpFrm::spinOrbitFromStrengths_data()
{
    QTest::addColumn<QString>("vpso");
    QTest::addColumn<QString>("vnso");
    QTest::addColumn<bool>("spinOrb");
    QTest::newRow("both zero: off") << "0" << "0" << false;
    QTest::newRow("both zero, written otherwise") << "0.0" << "-0" << false;
    QTest::newRow("proton strength only") << "5" << "0" << true;
    QTest::newRow("neutron strength only") << "0" << "7.5" << true;
    QTest::newRow("both") << "10" << "10" << true;
}

void TestInpFrm::spinOrbitFromStrengths()
{
    QFETCH(QString, vpso);
    QFETCH(QString, vnso);
    QFETCH(bool, spinOrb);
    // Starting from the opposite value proves that confirm writes SpinOrb in both directions.
    model->SpinOrb = !spinOrb;
    frm->open(parameterLayout(*model));
    // Indices 3 and 4 are V_{pso} and V_{nso} of the Woods-Saxon layout.
    typeValue(3, vpso);
    typeValue(4, vnso);
    frm->confirm();
    QCOMPARE(model->SpinOrb, spinOrb);
}

void TestInpFrm::parametersOutOfRangeRefused_data()
{
    QTest::addColumn<int>("shape");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("lang");
    QTest::addColumn<int>("reason");
    // Indices follow the shape's layout: for shape 5 the radius is 5, and for shapes 1 to 3 it is
    // 3. A diffuseness of 10000 is refused as too large, while low or negative diffuseness is
    // raised instead (see diffusenessFloor).
    QTest::newRow("negative proton depth") << 5 << 1 << "-60" << 1 << int(Txt::ParDepthNegative);
    QTest::newRow("negative neutron depth, English") << 5 << 2 << "-0.5" << 2 << int(Txt::ParDepthNegative);
    QTest::newRow("radius 0") << 5 << 5 << "0" << 1 << int(Txt::ParRadiusNotPositive);
    QTest::newRow("negative radius, English") << 5 << 5 << "-4" << 2 << int(Txt::ParRadiusNotPositive);
    QTest::newRow("well: negative depth") << 2 << 2 << "-50" << 2 << int(Txt::ParDepthNegative);
    QTest::newRow("infinite well: radius 0") << 1 << 3 << "0" << 1 << int(Txt::ParRadiusNotPositive);
    QTest::newRow("oscillator: radius negative") << 3 << 3 << "-1" << 2 << int(Txt::ParRadiusNotPositive);
    QTest::newRow("spin-orbit beyond single precision") << 5 << 4 << "1e39" << 2 << int(Txt::ParValueTooLarge);
    QTest::newRow("depth 1e30") << 5 << 1 << "1e30" << 1 << int(Txt::ParValueTooLarge);
    QTest::newRow("spin-orbit -1e30, English") << 5 << 3 << "-1e30" << 2 << int(Txt::ParValueTooLarge);
    QTest::newRow("radius 1e6") << 5 << 5 << "1e6" << 1 << int(Txt::ParValueTooLarge);
    QTest::newRow("diffuseness 10000") << 5 << 6 << "10000" << 2 << int(Txt::ParValueTooLarge);
    QTest::newRow("oscillator: depth 12345.6") << 3 << 2 << "12345.6" << 1 << int(Txt::ParValueTooLarge);
}

// The refusal names the fault in the language in force, nothing is stored,
// and the dialog goes back to the value at fault.
void TestInpFrm::parametersOutOfRangeRefused()
{
    QFETCH(int, shape);
    QFETCH(int, index);
    QFETCH(QString, typed);
    QFETCH(int, lang);
    QFETCH(int, reason);
    // selectShape runs only when the shape differs from the one already in force.
    if (shape != model->PotType)
        selectShape(*model, std::int16_t(shape));
    model->Lang = std::int16_t(lang);
    fillTexts(*model);
    model->ResOK = true;
    const Snapshot before(*model);
    QSignalSpy applied(frm.data(), &InpFrm::applied);
    frm->open(parameterLayout(*model));
    typeValue(index, typed);
    // A number passes the move itself; range checks happen only on confirm.
    QVERIFY(frm->moveTo(1)); // a number: the move itself is not refused
    QString title, message;
    test::ModalDriver click(1, [&](QWidget* w) {
        title = w->windowTitle();
        for (const MsgPrintedLine& line : FrmMsg::instance().printedLines())
            message += line.text + QLatin1Char(' ');
        return false;
    });
    frm->confirmButton()->click();
    QCOMPARE(click.handled(), 1);
    // The caption index 3 matches the parameter dialog's InpMode.
    QCOMPARE(title, qs(capTxt(3, model->Lang)));
    QVERIFY2(message.simplified().contains(qs(text(Txt(reason), model->Lang))), qPrintable(message));
    QVERIFY(Snapshot(*model) == before);
    QVERIFY(frm->isOpen());
    QCOMPARE(applied.count(), 0);
    QCOMPARE(frm->currentIndex(), index);
    QCOMPARE(beeps, 0);

    // mended, the values go through, zero depths and signed strengths included
    typeValue(index, index == 4 ? "-7" : index <= 2 ? "0" : "4.5");
    frm->confirm();
    QVERIFY(!frm->isOpen());
    QCOMPARE(applied.count(), 1);
    // ParTab is indexed [value index][shape], so each mended value lands in its row under the
    // selected shape's column.
    QCOMPARE(model->ParTab[index][shape], index == 4 ? -7.0f : index <= 2 ? 0.0f : 4.5f);
}

// Diffuseness below 0.05, zero and negatives included, is raised to 0.05 rather than refused. ".7"
// shows that a leading decimal point parses.
void TestInpFrm::diffusenessFloor_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<float>("stored");
    QTest::newRow("0 becomes 0.05") << "0" << 0.05f;
    QTest::newRow("0.01 becomes 0.05") << "0.01" << 0.05f;
    QTest::newRow("negative becomes 0.05") << "-1" << 0.05f;
    QTest::newRow("0.05 stays") << "0.05" << 0.05f;
    QTest::newRow("0.7 stays") << ".7" << 0.7f;
}

void TestInpFrm::diffusenessFloor()
{
    QFETCH(QString, typed);
    QFETCH(float, stored);
    frm->open(parameterLayout(*model));
    typeValue(6, typed);
    frm->confirm();
    // Row 6 of shape column 5 holds the Woods-Saxon diffuseness.
    QCOMPARE(model->ParTab[6][5], stored);
}

void TestInpFrm::threeValuesForShapesOneToFour()
{
    selectShape(*model, Shape::FiniteWell);
    // Rows 4 to 6 get marker values; with only three cells, confirm must leave them alone.
    model->ParTab[4][2] = 11.0f;
    model->ParTab[5][2] = 12.0f;
    model->ParTab[6][2] = 13.0f;
    frm->open(parameterLayout(*model));
    QCOMPARE(frm->valueCount(), 3);
    typeValue(1, "45.5");
    typeValue(2, "0");
    typeValue(3, "3.25");
    frm->confirm();
    // Cell i writes row i of the selected shape's column.
    QCOMPARE(model->ParTab[1][2], 45.5f);
    QCOMPARE(model->ParTab[2][2], 0.0f);
    QCOMPARE(model->ParTab[3][2], 3.25f);
    QCOMPARE(model->ParTab[4][2], 11.0f);
    QCOMPARE(model->ParTab[5][2], 12.0f);
    QCOMPARE(model->ParTab[6][2], 13.0f);
    // With no strength cells in this layout, SpinOrb ends false.
    QVERIFY(!model->SpinOrb);
}

void TestInpFrm::cancelAfterEdits_data()
{
    QTest::addColumn<bool>("parameters");
    // how 0 uses the cancel button, 1 the Escape key and 2 close(), as a title-bar close does.
    QTest::addColumn<int>("how");
    QTest::newRow("nucleus, cancel button") << false << 0;
    QTest::newRow("parameters, cancel button") << true << 0;
    QTest::newRow("parameters, Escape") << true << 1;
    QTest::newRow("nucleus, title-bar close") << false << 2;
}

void TestInpFrm::cancelAfterEdits()
{
    QFETCH(bool, parameters);
    QFETCH(int, how);
    model->ResOK = true;
    const Snapshot before(*model);
    QSignalSpy applied(frm.data(), &InpFrm::applied);
    QSignalSpy closed(frm.data(), &InpFrm::closed);
    frm->open(parameters ? parameterLayout(*model) : nucleusLayout(*model));
    typeValue(1, "7");
    typeValue(2, "9");
    // The edits are committed to the cells before cancelling, so cancel must throw away committed
    // cell texts, not just the edit box.
    press(Qt::Key_Return);
    if (parameters) {
        typeValue(6, "0");
        press(Qt::Key_Down);
    }
    if (how == 0)
        frm->cancelButton()->click();
    else if (how == 1)
        press(Qt::Key_Escape);
    else
        frm->close();
    // Cancel leaves ResOK true, unlike a confirm without changes.
    QVERIFY(Snapshot(*model) == before);
    QCOMPARE(applied.count(), 0);
    // closed fires on cancel as on confirm, while applied stays silent.
    QCOMPARE(closed.count(), 1);
    QVERIFY(!frm->isVisible());
    QVERIFY(!frm->confirmed());
    QVERIFY(owner->isEnabled());
}

void TestInpFrm::confirmWithoutChangesClearsResOK_data()
{
    QTest::addColumn<bool>("parameters");
    QTest::newRow("nucleus") << false;
    QTest::newRow("parameters") << true;
}

// Confirm counts even with nothing edited: it clears ResOK and emits applied(false).
void TestInpFrm::confirmWithoutChangesClearsResOK()
{
    QFETCH(bool, parameters);
    model->ResOK = true;
    Snapshot before(*model);
    QSignalSpy applied(frm.data(), &InpFrm::applied);
    frm->open(parameters ? parameterLayout(*model) : nucleusLayout(*model));
    frm->confirmButton()->click();
    QVERIFY(!model->ResOK);
    QCOMPARE(applied.count(), 1);
    QCOMPARE(applied.at(0).at(0).toBool(), false);
    // Adjusts the expected snapshot to the fields confirm is meant to change; all else must be
    // equal.
    before.resOK = false;
    if (!parameters) {
        // a confirmed nucleus saves the previous one, which was the same
        QCOMPARE(model->ZProOld, before.z);
        QCOMPARE(model->NNeuOld, before.n);
        QCOMPARE(model->ANucOld, before.a);
        before.zOld = model->ZProOld;
        before.nOld = model->NNeuOld;
        before.aOld = model->ANucOld;
    }
    // The parameter table is unchanged as well, since A did not change.
    QVERIFY(Snapshot(*model) == before);
}

void TestInpFrm::captionsFollowLanguage()
{
    // A fresh model starts in Italian.
    QCOMPARE(frm->confirmButton()->text(), QStringLiteral("&Esegui"));
    QCOMPARE(frm->cancelButton()->text(), QStringLiteral("&Rinuncia"));
    model->Lang = 2;
    // applyTexts reads model->Lang directly, without a fillTexts call.
    frm->applyTexts();
    QCOMPARE(frm->confirmButton()->text(), QStringLiteral("&OK"));
    QCOMPARE(frm->cancelButton()->text(), QStringLiteral("&Cancel"));
    QCOMPARE(frm->refusalNote()->text(), QStringLiteral("The Value Must Be a Number"));
    model->Lang = 1;
    frm->applyTexts();
    QCOMPARE(frm->confirmButton()->text(), QStringLiteral("&Esegui"));
    QCOMPARE(frm->refusalNote()->text(), QStringLiteral("Il Valore Deve Essere un Numero"));
}

// Cancelling destroys the cells; reopening must build exactly the new layout's cells, with no
// leftovers from an earlier one.
void TestInpFrm::reopeningRebuildsCells()
{
    frm->open(nucleusLayout(*model));
    frm->cancel();
    frm->open(parameterLayout(*model));
    QCOMPARE(frm->valueCount(), 6);
    int cells = 0;
    // The cells are counted by the "lblVal" prefix of their object names.
    for (QLabel* l : frm->findChildren<QLabel*>())
        if (l->objectName().startsWith(QLatin1String("lblVal")))
            ++cells;
    QCOMPARE(cells, 6);
    QCOMPARE(frm->currentIndex(), 1);
    // opening again while open starts afresh, with the owner still disabled
    frm->open(nucleusLayout(*model));
    QCOMPARE(frm->valueCount(), 2);
    QVERIFY(!owner->isEnabled());
    frm->cancel();
    QVERIFY(owner->isEnabled());
}

// The dialog is left open so that cleanup() deletes the owner while the dialog is visible.
void TestInpFrm::closesWithOwner()
{
    frm->open(nucleusLayout(*model));
    QVERIFY(frm->isVisible());
    // cleanup() deletes the owner and checks that the dialog went with it
}

QTEST_MAIN(TestInpFrm)
#include "tst_inpfrm.moc"

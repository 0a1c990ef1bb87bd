// The help window: every context number of the main window opens its topic in
// both languages, the Help command and F1 open the right topics, the language
// switch changes the text, back and forward retrace the topics, and the two
// help pages are whole (every link lands on an anchor of the same page).
#include "displays/frmmsg.h"
#include "mainwin/boundgrid.h"
#include "mainwin/calcpicture.h"
#include "mainwin/helpfrm.h"
#include "mainwin/inpfrm.h"
#include "mainwin/kernofrm.h"
#include "mainwindowfixture.h"
#include "modaldriver.h"
#include "model/model.h"
#include "model/texts.h"
#include "solver/results.h"
#include "solver/solverwork.h"

#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QtTest>

#include <memory>
#include <set>

using namespace kerno;
using kerno::test::ModalDriver;

namespace {

// The centre uses integer division, so it truncates: a left of 10 and a right of 31 give an x of
// 20.
QPoint centre(const HotRect& r) { return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2); }

/** The anchors that the browser's document really holds. */
std::set<QString> documentAnchors(const QTextBrowser* browser)
{
    // This walks every text fragment of every block and collects its anchor names. Because a set
    // is used, a later count(anchor) == 1 only shows that the anchor is present, not that it is
    // unique.
    std::set<QString> names;
    const QTextDocument* doc = browser->document();
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            for (const QString& n : it.fragment().charFormat().anchorNames())
                names.insert(n);
    return names;
}

// The whole file is read as UTF-8. If the file cannot be opened, the result is an empty string,
// and pagesAreWhole's isEmpty check relies on that.
QString resourceText(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

} // namespace

// init and cleanup start and stop the main window around each test, so each test begins with its
// own window, and whatever the fixture sets up (language, help window, history) is set up afresh.
class TestHelpFrm : public QObject, protected kerno::test::MainWindowFixture {
    Q_OBJECT


    HelpFrm* help() const { return frm->helpWindow(); }

    // The move carries no button and is delivered at once by sendEvent, so the main window's help
    // context can be checked on the very next line.
    void moveTo(QWidget* w, const QPoint& p)
    {
        QMouseEvent move(QEvent::MouseMove, QPointF(p), w->mapToGlobal(QPointF(p)), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(w, &move);
    }

    // Any value other than Language::English selects the Italian menu item.
    void setLanguage(int lang)
    {
        frm->menuAction(lang == Language::English ? QStringLiteral("HlpMnuEng") : QStringLiteral("HlpMnuIta"))
            ->trigger();
    }

    /** Points the mouse at what has context number context and presses F1. */
    void pressF1Over(int context)
    {
        // Context 250 belongs to the calculated picture, so the pointer is placed 20 pixels into
        // it.
        if (context == 250) {
            moveTo(frm->calculatePicture(), QPoint(20, 20));
        } else if (context == KernoFrm::GridsHelpContext) {
            // the pointer goes onto a table, which then has the keyboard
            BoundGrid* grid = frm->grid(1);
            // The pointer first goes to a point of the surface that has context 0, then into the
            // table's viewport, so the context comes from entering the table. F1 is then sent to
            // the table that holds the focus, not to the main window.
            QVERIFY(grid->isVisible());
            QTest::mouseMove(frm->surface(), QPoint(KernoFrm::Margin + 300, 5));
            QTest::mouseMove(grid->viewport(), QPoint(10, 10));
            QCOMPARE(frm->helpContext(), context);
            frm->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(frm.get()));
            grid->setFocus();
            QTest::keyClick(grid, Qt::Key_F1);
            return;
        } else {
            // The loop searches the hot areas for one whose context matches and whose rectangle is
            // not empty. If several match, the last one wins.
            int area = 0;
            for (int n = 1; n <= KernoFrm::HotAreaCount; ++n)
                if (KernoFrm::areaHelpContext(n) == context && !frm->hotArea(n).isEmpty())
                    area = n;
            // The failure message names the context number that has no visible area.
            QVERIFY2(area != 0, qPrintable(QString::number(context)));
            moveTo(frm->surface(), centre(frm->hotArea(area)));
        }
        QCOMPARE(frm->helpContext(), context);
        // The main window must be active for the key click to reach it as a real F1 press would.
        frm->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(frm.get()));
        QTest::keyClick(frm.get(), Qt::Key_F1);
    }

private slots:
    void init() { startMainWindow(); }
    void cleanup() { stopMainWindow(); }

    // The rows cover both languages (1 Italian, 2 English) for each of the eleven contexts: 22
    // rows, named for example "it 220".
    void everyAreaOpensItsTopic_data()
    {
        QTest::addColumn<int>("lang");
        QTest::addColumn<int>("context");
        for (int lang : {1, 2})
            for (int context : {220, 230, 240, 250, KernoFrm::GridsHelpContext, 340, 350, 360, 370, 380, 390}) {
                const QString row = QStringLiteral("%1 %2").arg(lang == 1 ? "it" : "en").arg(context);
                QTest::newRow(qPrintable(row)) << lang << context;
            }
    }
    void everyAreaOpensItsTopic()
    {
        QFETCH(int, lang);
        QFETCH(int, context);
        setLanguage(lang);
        // The driver is ready in case a "topic missing" message appears. handled() == 0 then
        // proves that no such message appeared.
        ModalDriver driver(1);
        pressF1Over(context);
        QCOMPARE(driver.handled(), 0);
        QVERIFY(help());
        QVERIFY(help()->isVisible());
        QCOMPARE(help()->shownLanguage(), std::int16_t(lang));
        // Topic anchors are "h" followed by the context number, for example 220 gives "h220".
        const QString anchor = QStringLiteral("h%1").arg(context);
        QCOMPARE(help()->currentAnchor(), anchor);
        QVERIFY(documentAnchors(help()->browser()).count(anchor) == 1);
        // The browser's source is the resource path from helpDocument with "qrc" put in front, the
        // same form as the link URL used in backAndForwardRetraceTheTopics.
        QCOMPARE(help()->browser()->source().toString(),
                 QStringLiteral("qrc") + HelpFrm::helpDocument(std::int16_t(lang)));
    }

    void comparisonMenuItemHasItsTopic_data()
    {
        QTest::addColumn<int>("lang");
        QTest::newRow("it") << 1;
        QTest::newRow("en") << 2;
    }
    void comparisonMenuItemHasItsTopic()
    {
        QFETCH(int, lang);
        setLanguage(lang);
        // Hovering the menu action is enough to set the help context, before any item is
        // triggered.
        frm->menuAction(QStringLiteral("GraMnuCmp"))->hover();
        QCOMPARE(frm->helpContext(), KernoFrm::CompareHelpContext);
        ModalDriver driver(1);
        frm->showHelp(frm->helpContext());
        QCOMPARE(driver.handled(), 0); // the topic exists in both languages
        QCOMPARE(help()->currentAnchor(), QStringLiteral("h375"));
        QVERIFY(documentAnchors(help()->browser()).count(QStringLiteral("h375")) == 1);
        const QString page = help()->browser()->toPlainText();
        QVERIFY(page.contains("Angeli"));
        // "A−1" is written with the minus sign character, not with a hyphen.
        QVERIFY(page.contains("A+1") && page.contains("A−1"));
    }

    void topicScrollsToItsAnchor()
    {
        // The contents topic opens at the top of the page, and a scroll maximum above zero shows
        // the page is taller than the view. The QTRY forms wait, because scrolling can happen
        // after layout.
        frm->showHelp(10);
        QVERIFY(QTest::qWaitForWindowExposed(help()));
        QTRY_COMPARE(help()->browser()->verticalScrollBar()->value(), 0);
        QVERIFY(help()->browser()->verticalScrollBar()->maximum() > 0);
        // the density topic lies far down the page
        frm->showHelp(370);
        QTRY_VERIFY(help()->browser()->verticalScrollBar()->value() > 0);
        const int density = help()->browser()->verticalScrollBar()->value();
        // Topic 220 lies below the start of the page but above the density topic, so its scroll
        // value falls strictly between 0 and the density value.
        frm->showHelp(220);
        QTRY_VERIFY(help()->browser()->verticalScrollBar()->value() < density);
        QVERIFY(help()->browser()->verticalScrollBar()->value() > 0);
    }

    // All four ways of asking for help must land on the contents anchor h10, in Italian, which is
    // the language each fresh main window starts in here.
    void helpCommandsOpenTheContents_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("menu") << "menu";
        QTest::newRow("tool-bar tile") << "tile";
        QTest::newRow("F1 outside every area") << "F1 nowhere";
        QTest::newRow("F1 over the help tile") << "F1 tile";
    }
    void helpCommandsOpenTheContents()
    {
        QFETCH(QString, how);
        ModalDriver driver(1);
        if (how == "menu") {
            frm->menuAction(QStringLiteral("HlpMnuGui"))->trigger();
        } else if (how == "tile") {
            // Hot area 11 is the help tile in the tool bar.
            QTest::mouseClick(frm->surface(), Qt::LeftButton, Qt::NoModifier, centre(frm->hotArea(11)));
        } else {
            // On the surface, the point (Margin + 300, 5) has context 0, as the next line checks.
            const QPoint p = how == "F1 tile" ? centre(frm->hotArea(11)) : QPoint(KernoFrm::Margin + 300, 5);
            moveTo(frm->surface(), p);
            QCOMPARE(frm->helpContext(), 0);
            QVERIFY(QTest::qWaitForWindowActive(frm.get()));
            QTest::keyClick(frm.get(), Qt::Key_F1);
        }
        QCOMPARE(driver.handled(), 0);
        QVERIFY(help() && help()->isVisible());
        QCOMPARE(help()->currentAnchor(), QStringLiteral("h10"));
        QCOMPARE(help()->windowTitle(), QStringLiteral("Guida di Kerno"));
        QVERIFY(help()->browser()->toPlainText().startsWith(
            QStringLiteral("Kerno: il modello a particelle indipendenti del nucleo")));
    }

    void helpStaysUsableWhileADialogIsOpen_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("zoom dialog") << "GraMnuIng";
        QTest::newRow("nucleus dialog") << "NucMnu";
        QTest::newRow("parameter dialog") << "ParMnu";
    }
    void helpStaysUsableWhileADialogIsOpen()
    {
        // A student reads a topic while typing the values it explains: with
        // the dialog open, the help window's buttons still answer a real click.
        QFETCH(QString, command);
        frm->showHelp(370);
        QVERIFY(QTest::qWaitForWindowExposed(help()));
        QPushButton* contents = help()->findChild<QPushButton*>(QStringLiteral("cmdHlpContents"));
        QVERIFY(contents);
        QString anchorDuringDialog;
        bool dialogOpen = false;
        auto useHelp = [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            // The zoom dialog counts as an active modal widget. The nucleus and parameter dialogs
            // are instead seen through the input dialog, which disables the main window.
            dialogOpen = (dialog && dialog->isVisible()) || frm->inputDialog()->isVisible();
            const QPoint at = contents->mapTo(help(), contents->rect().center());
            // The click is sent to the help window's QWindow, so it passes through the
            // application's handling of window blocking as a real click would.
            QTest::mouseClick(help()->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
            anchorDuringDialog = help()->currentAnchor();
        };
        if (command == "GraMnuIng") {
            // The callback uses the help window while the zoom dialog is open, then closes the
            // dialog through reject() so that the modal loop returns.
            ModalDriver driver(1, [&](QWidget* dialog) {
                useHelp();
                qobject_cast<QDialog*>(dialog)->reject();
                return true;
            });
            frm->menuAction(command)->trigger();
            QCOMPARE(driver.handled(), 1);
        } else {
            frm->menuAction(command)->trigger();
            QVERIFY(frm->inputDialog()->isVisible());
            QVERIFY(!frm->isEnabled()); // the dialog keeps the main window for itself
            useHelp();
            frm->inputDialog()->close();
        }
        QVERIFY(dialogOpen);
        // The contents button moves from topic 370 back to h10 even while a dialog is open.
        QCOMPARE(anchorDuringDialog, QStringLiteral("h10"));
    }

    void unknownTopicIsReported()
    {
        ModalDriver driver(1);
        frm->showHelp(999);
        QCOMPARE(driver.handled(), 1);
        QString shown;
        for (const auto& line : FrmMsg::instance().printedLines())
            shown += line.text;
        // The printed parts are joined with no separator, and the result must be the Italian text
        // followed by the number 999.
        QCOMPARE(shown, QString::fromStdString(text(Txt::HelpTopicMissing, 1)) + QStringLiteral("999"));
        QCOMPARE(driver.lastTitle(), QStringLiteral("Guida"));
        QCOMPARE(driver.lastButtons(), QStringList{"&Continua"});
        // An unknown topic must not leave the help window visible, whether or not it was ever
        // created.
        QVERIFY(!help() || !help()->isVisible());
        // a known topic afterwards opens as usual
        frm->showHelp(240);
        // The count stays at 1, so a known topic shows no message.
        QCOMPARE(driver.handled(), 1);
        QCOMPARE(help()->currentAnchor(), QStringLiteral("h240"));
    }

    void languageSwitchChangesTheText()
    {
        frm->showHelp(240);
        const QString italian = help()->browser()->toPlainText();
        QVERIFY(italian.contains(QStringLiteral("Parametri del potenziale")));
        QCOMPARE(help()->backButton()->text(), QStringLiteral("&Indietro"));

        // Switching language while the window is open reloads the page in English, keeps the same
        // anchor in view, and renames the title and every button. Switching back gives exactly the
        // same plain text as before.
        setLanguage(Language::English);
        const QString english = help()->browser()->toPlainText();
        QVERIFY(english != italian);
        QVERIFY(english.contains(QStringLiteral("Potential parameters")));
        QVERIFY(!english.contains(QStringLiteral("Parametri del potenziale")));
        QCOMPARE(help()->shownLanguage(), Language::English);
        QCOMPARE(help()->currentAnchor(), QStringLiteral("h240")); // the same topic stays in view
        QCOMPARE(help()->windowTitle(), QStringLiteral("Kerno Help"));
        QCOMPARE(help()->backButton()->text(), QStringLiteral("&Back"));
        QCOMPARE(help()->forwardButton()->text(), QStringLiteral("&Forward"));
        QCOMPARE(help()->contentsButton()->text(), QStringLiteral("&Contents"));

        setLanguage(Language::Italian);
        QCOMPARE(help()->browser()->toPlainText(), italian);
        QCOMPARE(help()->windowTitle(), QStringLiteral("Guida di Kerno"));
    }

    void languageSwitchBeforeTheWindowOpens()
    {
        // A language chosen before the help window exists is the one the window uses when it first
        // opens.
        setLanguage(Language::English);
        frm->menuAction(QStringLiteral("HlpMnuGui"))->trigger();
        QCOMPARE(help()->shownLanguage(), Language::English);
        QVERIFY(help()->browser()->toPlainText().startsWith(
            QStringLiteral("Kerno: the independent-particle model of the nucleus")));
    }

    void backAndForwardRetraceTheTopics()
    {
        frm->showHelp(10);
        QVERIFY(!help()->backButton()->isEnabled());
        QVERIFY(!help()->forwardButton()->isEnabled());
        frm->showHelp(230);
        // a link inside the page, as a click on it reports it
        emit help()->browser()->anchorClicked(QUrl(QStringLiteral("qrc:/help/kerno_It#shape5")));
        QCOMPARE(help()->currentAnchor(), QStringLiteral("shape5"));
        QVERIFY(help()->backButton()->isEnabled());

        QTest::mouseClick(help()->backButton(), Qt::LeftButton);
        QCOMPARE(help()->currentAnchor(), QStringLiteral("h230"));
        QTest::mouseClick(help()->backButton(), Qt::LeftButton);
        QCOMPARE(help()->currentAnchor(), QStringLiteral("h10"));
        QVERIFY(!help()->backButton()->isEnabled());
        QVERIFY(help()->forwardButton()->isEnabled());
        QTest::mouseClick(help()->forwardButton(), Qt::LeftButton);
        QCOMPARE(help()->currentAnchor(), QStringLiteral("h230"));

        // the history survives a change of language
        setLanguage(Language::English);
        QTest::mouseClick(help()->forwardButton(), Qt::LeftButton);
        QCOMPARE(help()->currentAnchor(), QStringLiteral("shape5"));
        QVERIFY(help()->browser()->toPlainText().contains(QStringLiteral("Saxon-Woods (also called Woods-Saxon)")));
        // The history is 10, 230, shape5, and shape5 is the last step, so Forward is now disabled.
        QVERIFY(!help()->forwardButton()->isEnabled());

        // a new topic after going back drops the topics ahead
        help()->goBack();
        help()->goBack();
        QCOMPARE(help()->currentAnchor(), QStringLiteral("h10"));
        // Going to the contents while already at h10 adds no step. That is why a single Back from
        // 390 reaches h10 and leaves Back disabled.
        help()->goContents(); // already there: no new step
        frm->showHelp(390);
        QVERIFY(!help()->forwardButton()->isEnabled());
        help()->goBack();
        QCOMPARE(help()->currentAnchor(), QStringLiteral("h10"));
        QVERIFY(!help()->backButton()->isEnabled());

        // the contents button and the keyboard
        help()->goForward();
        QTest::mouseClick(help()->contentsButton(), Qt::LeftButton);
        QCOMPARE(help()->currentAnchor(), QStringLiteral("h10"));
        QTest::keySequence(help()->browser(), QKeySequence::Back);
        QCOMPARE(help()->currentAnchor(), QStringLiteral("h390"));
        QTest::keySequence(help()->browser(), QKeySequence::Forward);
        QCOMPARE(help()->currentAnchor(), QStringLiteral("h10"));
    }

    // Each row lists phrases the page must contain and phrases it must not contain, compared
    // against the page text with its tags removed.
    void physicsStatedTruly_data()
    {
        QTest::addColumn<int>("lang");
        QTest::addColumn<QStringList>("stated");
        QTest::addColumn<QStringList>("untrue");
        QTest::newRow("it") << 1
                            << QStringList{"2, 8 e 20, vengono dalla sola buca centrale e compaiono anche senza il termine di spin-orbita",
                                           "28, 50, 82 e 126 compaiono solo con esso",
                                           "L'energia di Fermi disegnata è la stima semiclassica (di Thomas-Fermi)",
                                           "non cade necessariamente fra l'ultimo livello pieno e il primo vuoto"}
                            << QStringList{"che compaiono solo in presenza del termine di spin-orbita",
                                           "126 sono la lezione del modello a shell, e compaiono solo quando"};
        QTest::newRow("en") << 2
                            << QStringList{"2, 8 and 20, come from the central well alone and appear without the spin-orbit term too",
                                           "28, 50, 82 and 126 appear only with it",
                                           "The Fermi energy drawn is the semiclassical (Thomas-Fermi) estimate",
                                           "it need not fall between the last filled and the first empty level"}
                            << QStringList{"which appear only when the spin-orbit term is present",
                                           "126 are the lesson of the shell model, and they appear only when"};
    }
    // The magic numbers of the central well alone, and what the drawn Fermi
    // energy is, said as they are.
    void physicsStatedTruly()
    {
        QFETCH(int, lang);
        QFETCH(QStringList, stated);
        QFETCH(QStringList, untrue);
        QString text = resourceText(HelpFrm::helpDocument(std::int16_t(lang)));
        // Tags are removed with a simple pattern, and simplified() then turns every run of
        // whitespace into one blank, so a phrase split across source lines still matches.
        text.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
        text = text.simplified();
        for (const QString& s : stated)
            QVERIFY2(text.contains(s), qPrintable(s));
        for (const QString& s : untrue)
            QVERIFY2(!text.contains(s), qPrintable(s));
    }

    void pagesAreWhole_data()
    {
        QTest::addColumn<int>("lang");
        QTest::newRow("it") << 1;
        QTest::newRow("en") << 2;
    }
    void pagesAreWhole()
    {
        QFETCH(int, lang);
        const QString html = resourceText(HelpFrm::helpDocument(std::int16_t(lang)));
        QVERIFY(!html.isEmpty());
        std::set<QString> names;
        // insert().second is false when a name is already in the set, so an anchor defined twice
        // fails the test.
        const QRegularExpression name(QStringLiteral("<a name=\"([^\"]+)\""));
        for (auto it = name.globalMatch(html); it.hasNext();)
            QVERIFY2(names.insert(it.next().captured(1)).second, "an anchor named twice");
        // every link of the page lands on one of its anchors
        const QRegularExpression link(QStringLiteral("<a href=\"#([^\"]+)\""));
        int links = 0;
        // Only links to "#" fragments are counted. Requiring more than 20 makes sure the pattern
        // really found the page's links.
        for (auto it = link.globalMatch(html); it.hasNext(); ++links) {
            const QString target = it.next().captured(1);
            QVERIFY2(names.count(target) == 1, qPrintable(target));
        }
        QVERIFY(links > 20);
        // both languages hold the same topics
        const QString other = resourceText(HelpFrm::helpDocument(std::int16_t(3 - lang)));
        std::set<QString> otherNames;
        for (auto it = name.globalMatch(other); it.hasNext();)
            otherNames.insert(it.next().captured(1));
        QVERIFY(names == otherNames);
        // the browser sees the same anchors as the text has
        HelpFrm window(*model);
        model->Lang = std::int16_t(lang);
        QVERIFY(window.showTopic(HelpFrm::ContentsTopic));
        QVERIFY(documentAnchors(window.browser()) == names);
        QVERIFY(window.hasTopic(250));
        // hasTopic accepts 250, a known context, and rejects 0.
        QVERIFY(!window.hasTopic(0));
    }
};

QTEST_MAIN(TestHelpFrm)
#include "tst_helpfrm.moc"

// What a window manager sends: the program under Xvfb and twm, its windows
// closed by the WM_DELETE_WINDOW message that a frame's close button sends.
#include "displays/frmmsg.h"
#include "displays/gralfrm.h"
#include "mainwin/boundgrid.h"
#include "mainwin/figurecommands.h"
#include "mainwin/kernofrm.h"
#include "mainwin/searchdisplay.h"
#include "mainwindowfixture.h"
#include "modaldriver.h"
#include "model/commands.h"
#include "model/model.h"
#include "samestates.h"
#include "solver/boundsearch.h"
#include "solver/results.h"
#include "solver/solverwork.h"

#include <QSignalSpy>
#include <QtGui/qguiapplication_platform.h>
#include <QtTest>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

using namespace kerno;
using kerno::test::ModalDriver;

namespace {

xcb_connection_t* connection()
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atom(xcb_connection_t* c, const char* name)
{
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return a;
}

/** Sends w the message a window manager sends when its frame's close button
 *  is pressed, through the X server. */
void sendWmDelete(QWidget* w)
{
    xcb_connection_t* c = connection();
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = xcb_window_t(w->winId());
    event.type = atom(c, "WM_PROTOCOLS");
    event.data.data32[0] = atom(c, "WM_DELETE_WINDOW");
    event.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(c, 0, event.window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
    xcb_flush(c);
}

/** True when the window manager has put w in a frame of its own. */
bool framedByWindowManager(QWidget* w)
{
    xcb_connection_t* c = connection();
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, xcb_window_t(w->winId())), nullptr);
    const bool framed = tree && tree->parent != tree->root;
    std::free(tree);
    return framed;
}

} // namespace

class TstWmClose : public QObject, protected kerno::test::MainWindowFixture {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QFAIL("runs on the xcb platform, under a window manager");
    }
    void init() { startMainWindow(); }
    void cleanup() { stopMainWindow(); }

    void windowsHaveAFrame()
    {
        // the test means something only with a window manager at work
        QTRY_VERIFY(framedByWindowManager(frm.get()));
    }

    void closingTheSearchDisplayActsAsExit_data()
    {
        QTest::addColumn<int>("atPause");
        QTest::addRow("at the first pause") << 1;
        QTest::addRow("at the third pause") << 3;
    }
    void closingTheSearchDisplayActsAsExit()
    {
        QFETCH(int, atPause);
        applyNucleus(*model, 20, 20);
        frm->defaultRuleRan();
        Model plain = *model;
        Results expected;
        SolverWork scratch;
        BoundSearch(plain, expected, scratch);
        act("GraMnuSrc")->trigger();
        QVERIFY(model->SrcShow);

        int pauses = 0;
        bool stuck = false;
        ModalDriver driver(1, [&](QWidget*) {
            if (++pauses != atPause)
                return false; // Continue
            GralFrm* display = frm->searchDisplay()->window();
            [&] { QTRY_VERIFY(framedByWindowManager(display)); }();
            sendWmDelete(display);
            // the question goes with the display; should it stay, go on
            QTimer::singleShot(5000, this, [&] {
                if (FrmMsg::instance().isVisible()) {
                    stuck = true;
                    FrmMsg::instance().reject();
                }
            });
            return true;
        });
        QSignalSpy finished(frm.get(), &KernoFrm::calculationFinished);
        act("CalMnu")->trigger();
        QTRY_COMPARE(finished.count(), 1);
        QVERIFY2(!stuck, "the question stayed after the display was closed");
        // no pause after the close: the display ended as by Exit
        QCOMPARE(pauses, atPause);
        QVERIFY(!model->SrcShow);
        QVERIFY(!act("GraMnuSrc")->isChecked());
        QVERIFY(model->ResOK);
        const QString diff = kerno::test::statesDifference(expected, *results);
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
    }

    void closingAFigureReleasesIt()
    {
        frm->calculateCommand();
        QVERIFY(model->ResOK);
        QPointer<GralFrm> figure = frm->figures()->open(FigureKind::Levels);
        QVERIFY(QTest::qWaitForWindowExposed(figure));
        QTRY_VERIFY(framedByWindowManager(figure));
        sendWmDelete(figure);
        QTRY_VERIFY(figure.isNull());
    }
};

QTEST_MAIN(TstWmClose)
#include "tst_wmclose.moc"

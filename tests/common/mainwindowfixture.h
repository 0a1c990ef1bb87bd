// The main window with fresh records, as the application builds it, for the
// GUI tests: each test function starts from the program's start-up state.
#pragma once

#include "mainwin/kernofrm.h"
#include "model/model.h"
#include "solver/results.h"
#include "solver/solverwork.h"

#include <QAction>
#include <QtTest>

#include <memory>

namespace kerno::test {

/** \brief Records and main window of one test function. */
class MainWindowFixture {
protected:
    std::unique_ptr<Model> model;
    std::unique_ptr<Results> results;
    std::unique_ptr<SolverWork> work;
    std::unique_ptr<KernoFrm> frm;

    /** Fresh records and a shown main window (call from init()). */
    void startMainWindow()
    {
        model = std::make_unique<Model>();
        results = std::make_unique<Results>();
        work = std::make_unique<SolverWork>();
        frm = std::make_unique<KernoFrm>(*model, *results, *work);
        frm->show();
        QVERIFY(QTest::qWaitForWindowExposed(frm.get()));
    }

    /** The menu item of that control name; a missing one ends the test run. */
    QAction* act(const char* name) const
    {
        QAction* a = frm->menuAction(QLatin1String(name));
        if (!a)
            qFatal("no menu item %s", name);
        return a;
    }

    /** The window first, then the records it works on (call from cleanup()). */
    void stopMainWindow()
    {
        frm.reset();
        work.reset();
        results.reset();
        model.reset();
    }
};

} // namespace kerno::test

// The kerno executable: one model, one main window, the event loop.
#include "mainwin/kernofrm.h"
#include "model/model.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Kerno");
    kerno::Model model;
    kerno::KernoFrm window(model);
    window.show();
    return app.exec();
}

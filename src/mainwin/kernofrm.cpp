#include "mainwin/kernofrm.h"

#include "model/model.h"
#include "model/texts.h"

namespace kerno {

KernoFrm::KernoFrm(Model& model, QWidget* parent)
    : QMainWindow(parent), model_(model)
{
    applyLanguage(model_);
    setWindowTitle(QString::fromStdString(text(Txt::WindowTitle, model_.Lang)));
    resize(900, 600);
}

} // namespace kerno

// The main window of Kerno.
#pragma once

#include <QMainWindow>

namespace kerno {

struct Model;

/** \brief The program's main window; it owns nothing of the model, which the
 *  application passes in by reference. */
class KernoFrm : public QMainWindow {
    Q_OBJECT
public:
    explicit KernoFrm(Model& model, QWidget* parent = nullptr);

private:
    Model& model_;
};

} // namespace kerno

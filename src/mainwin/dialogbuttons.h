// The confirm and cancel buttons that close the program's dialogs.
#pragma once

#include <QString>

class QDialog;
class QHBoxLayout;
class QPushButton;

namespace kerno {

/** \brief A dialog's two closing buttons and the row that holds them. */
struct DialogButtons {
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
    QHBoxLayout* row = nullptr;
};

/** \brief Makes the buttons of dialog (named okName and cancelName, their
 *  captions left to the dialog's texts): cancel at the left, ok at the right
 *  as the default button, with equal room around them; ok accepts the
 *  dialog and cancel rejects it. The row goes into the dialog's layout. */
DialogButtons makeDialogButtons(QDialog* dialog, const QString& okName, const QString& cancelName);

} // namespace kerno

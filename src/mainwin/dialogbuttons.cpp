/*
 * Creates a dialog's two closing buttons, both owned by the dialog, and lays them out in one row.
 */
#include "mainwin/dialogbuttons.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

namespace kerno {

DialogButtons makeDialogButtons(QDialog* dialog, const QString& okName, const QString& cancelName)
{
    DialogButtons b;
    b.ok = new QPushButton(dialog);
    b.ok->setObjectName(okName);
    b.ok->setDefault(true);
    b.cancel = new QPushButton(dialog);
    b.cancel->setObjectName(cancelName);
    // Goes through the virtual accept slot, so a dialog that overrides accept can refuse and stay
    // open.
    QObject::connect(b.ok, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(b.cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    b.row = new QHBoxLayout;
    // Three equal stretches keep the gaps between and beside the buttons equal.
    b.row->addStretch(1);
    b.row->addWidget(b.cancel);
    b.row->addStretch(1);
    b.row->addWidget(b.ok);
    b.row->addStretch(1);
    return b;
}

} // namespace kerno

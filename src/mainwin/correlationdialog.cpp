/*
 * Builds and runs the correlation-diagram dialog: four sweep-kind buttons, a parameter box, edits
 * for the range, steps and gap, and three particle-kind buttons, labelled in the model's language
 * by applyTexts. Changing the sweep kind enables the parameter box only for the parameter sweep
 * and refills the range with the model's defaults; picking a parameter refills the range too.
 * run() refreshes the parameter list and the sweep choice for the model in force, then blocks in
 * exec(). accept() validates through settings(); on a refusal it shows the reason and keeps the
 * dialog open, so run() returns a sweep only after an accepted OK.
 */
#include "mainwin/correlationdialog.h"

#include "displays/frmmsg.h"
#include "mainwin/dialogbuttons.h"
#include "model/model.h"
#include "model/numformat.h"
#include "model/texts.h"
#include "platform/windowfont.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

namespace kerno {

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

// Formats through float, so the range text shows single precision.
QString number(double v) { return qs(decimalText(float(v))); }

// Indices into labels_, whose 8 slots match these 8 names; LGapNote is the caption-less note row
// under the gap edit.
enum Label { LSweep, LParam, LFrom, LTo, LSteps, LKinds, LGap, LGapNote };

} // namespace

CorrelationDialog::CorrelationDialog(const Model& model, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      model_(model)
{
    setObjectName(QStringLiteral("FrmCorrelation"));
    // blocks the main window (and its figures) only: the help stays usable
    setWindowModality(Qt::WindowModal);
    setFont(windowFont(11));
    // The labels exist before the layouts are built, because the form rows and the buddies refer
    // to them.
    for (auto& l : labels_)
        l = new QLabel(this);

    auto* sweepBox = new QGroupBox(this);
    auto* sweepLayout = new QVBoxLayout(sweepBox);
    sweepGroup_ = new QButtonGroup(this);
    // Button id i is the SweepKind value i, which currentKind() and sweepButton() rely on.
    for (int i = 0; i < 4; ++i) {
        sweeps_[std::size_t(i)] = new QRadioButton(sweepBox);
        sweeps_[std::size_t(i)]->setObjectName(QStringLiteral("OptSweep%1").arg(i));
        sweepGroup_->addButton(sweeps_[std::size_t(i)], i);
        sweepLayout->addWidget(sweeps_[std::size_t(i)]);
    }
    // Inserted at index 0 after the buttons, so the heading sits above them in the group box.
    sweepLayout->insertWidget(0, labels_[LSweep]);

    param_ = new QComboBox(this);
    param_->setObjectName(QStringLiteral("CboParam"));
    from_ = new QLineEdit(this);
    from_->setObjectName(QStringLiteral("TxtFrom"));
    to_ = new QLineEdit(this);
    to_->setObjectName(QStringLiteral("TxtTo"));
    // From and to start empty here; fillRange fills them through kindChanged() below.
    steps_ = new QLineEdit(QString::number(SweepSettings::DefaultSteps), this);
    steps_->setObjectName(QStringLiteral("TxtSteps"));
    gap_ = new QLineEdit(this);
    gap_->setObjectName(QStringLiteral("TxtGap"));
    for (QLineEdit* e : {from_, to_, steps_, gap_})
        e->setMaximumWidth(fontMetrics().horizontalAdvance(QLatin1Char('0')) * 12);

    auto* kindsRow = new QHBoxLayout;
    auto* kindGroup = new QButtonGroup(this);
    // Ids 0 protons, 1 neutrons, 2 both; settings() reads only buttons 0 and 1.
    for (int i = 0; i < 3; ++i) {
        kinds_[std::size_t(i)] = new QRadioButton(this);
        kinds_[std::size_t(i)]->setObjectName(QStringLiteral("OptKinds%1").arg(i));
        kindGroup->addButton(kinds_[std::size_t(i)], i);
        kindsRow->addWidget(kinds_[std::size_t(i)]);
    }
    kinds_[2]->setChecked(true);

    auto* form = new QFormLayout;
    form->addRow(labels_[LParam], param_);
    form->addRow(labels_[LFrom], from_);
    form->addRow(labels_[LTo], to_);
    form->addRow(labels_[LSteps], steps_);
    form->addRow(labels_[LKinds], kindsRow);
    form->addRow(labels_[LGap], gap_);
    form->addRow(QString(), labels_[LGapNote]);
    labels_[LParam]->setBuddy(param_);
    labels_[LFrom]->setBuddy(from_);
    labels_[LTo]->setBuddy(to_);
    labels_[LSteps]->setBuddy(steps_);
    labels_[LGap]->setBuddy(gap_);

    const DialogButtons closing = makeDialogButtons(this, QStringLiteral("CmdCorrOK"), QStringLiteral("CmdCorrNO"));
    ok_ = closing.ok;
    cancel_ = closing.cancel;
    QHBoxLayout* buttons = closing.row;

    auto* outer = new QVBoxLayout(this);
    outer->addWidget(sweepBox);
    outer->addLayout(form);
    outer->addLayout(buttons);
    outer->setSizeConstraint(QLayout::SetFixedSize);

    // idClicked follows clicks only, not setChecked, so run() calls kindChanged itself after it
    // switches the sweep.
    connect(sweepGroup_, &QButtonGroup::idClicked, this, [this](int) { kindChanged(); });
    // activated follows the user's choice only, so refilling the box in fillParameters does not
    // overwrite the range.
    connect(param_, &QComboBox::activated, this, [this](int) { fillRange(); });
    // A kind is checked and the parameters are listed before kindChanged, so fillRange reads a
    // valid kind and parameter.
    sweeps_[0]->setChecked(true);
    fillParameters();
    kindChanged();
    applyTexts();
}

void CorrelationDialog::applyTexts()
{
    const std::int16_t lang = model_.Lang;
    setWindowTitle(qs(text(Txt::SwTitle, lang)));
    sweeps_[0]->setText(qs(text(Txt::SwKindSpinOrbit, lang)));
    sweeps_[1]->setText(qs(text(Txt::SwKindParameter, lang)));
    sweeps_[2]->setText(qs(text(Txt::SwKindMassNumber, lang)));
    sweeps_[3]->setText(qs(text(Txt::SwKindBlend, lang)));
    labels_[LSweep]->setText(qs(text(Txt::SwLblSweep, lang)));
    labels_[LParam]->setText(qs(text(Txt::SwLblParameter, lang)));
    labels_[LFrom]->setText(qs(text(Txt::SwLblFrom, lang)));
    labels_[LTo]->setText(qs(text(Txt::SwLblTo, lang)));
    labels_[LSteps]->setText(qs(text(Txt::SwLblSteps, lang)));
    labels_[LKinds]->setText(qs(text(Txt::SwLblKinds, lang)));
    labels_[LGap]->setText(qs(text(Txt::SwLblGap, lang)));
    labels_[LGapNote]->setText(qs(text(Txt::SwGapDefaultNote, lang)));
    kinds_[0]->setText(qs(text(Txt::SwKindProtons, lang)));
    kinds_[1]->setText(qs(text(Txt::SwKindNeutrons, lang)));
    kinds_[2]->setText(qs(text(Txt::SwKindBoth, lang)));
    ok_->setText(qs(text(Txt::CmdFctOK, lang)));
    cancel_->setText(qs(text(Txt::CmdFctNO, lang)));
}

SweepKind CorrelationDialog::currentKind() const
{
    // checkedId is -1 when no button is checked; that falls back to kind 0.
    const int id = sweepGroup_->checkedId();
    return SweepKind(id < 0 ? 0 : id);
}

void CorrelationDialog::fillParameters()
{
    // The selection survives a refill only while it is still in range: index 5 with 3 parameters
    // falls back to 0. Item data is the 1-based parameter number.
    const int keep = param_->currentIndex();
    param_->clear();
    for (int p = 1; p <= model_.parameterCount(); ++p)
        param_->addItem(qs(parameterName(model_, p)), p);
    param_->setCurrentIndex(keep >= 0 && keep < param_->count() ? keep : 0);
}

void CorrelationDialog::fillRange()
{
    // Rewrites both edits, so any range typed earlier is lost.
    const auto [from, to] = sweepDefaultRange(model_, currentKind(), param_->currentData().toInt());
    from_->setText(number(from));
    to_->setText(number(to));
}

void CorrelationDialog::kindChanged()
{
    param_->setEnabled(currentKind() == SweepKind::Parameter);
    fillRange();
}

std::optional<SweepSettings> CorrelationDialog::run()
{
    // Cleared first, so a cancel returns nothing even after an earlier OK.
    accepted_.reset();
    fillParameters();
    // the spin-orbit sweep belongs to the Woods-Saxon well; the blend to every shape
    if (currentKind() == SweepKind::SpinOrbit && model_.PotType != Shape::WoodsSaxon)
        sweeps_[std::size_t(SweepKind::OscillatorToWoodsSaxon)]->setChecked(true);
    // Always refreshes the range, so each opening shows the default range for the model in force;
    // applyTexts and adjustSize follow a possible change of language.
    kindChanged();
    applyTexts();
    adjustSize();
    exec();
    return accepted_;
}

// Checks run in order: from and to, then steps, then the optional gap, then checkSweep; the first
// failure sets the refusal and returns nothing.
std::optional<SweepSettings> CorrelationDialog::settings(QString* refusal) const
{
    const std::int16_t lang = model_.Lang;
    SweepSettings s;
    s.kind = currentKind();
    s.param = param_->currentData().toInt();
    const auto read = [&](const QLineEdit* e, double& v) {
        return parseNumber(e->text().toStdString(), v) && std::isfinite(v);
    };
    double steps = 0;
    if (!read(from_, s.from) || !read(to_, s.to)) {
        if (refusal)
            *refusal = qs(text(Txt::SwNotANumber, lang));
        return std::nullopt;
    }
    // Steps must be a whole number within the limits: "2.5" fails the floor test.
    if (!read(steps_, steps) || steps != std::floor(steps) || steps < SweepSettings::MinSteps
        || steps > SweepSettings::MaxSteps) {
        if (refusal)
            *refusal = qs(text(Txt::SwStepsOutOfRange, lang));
        return std::nullopt;
    }
    s.steps = int(steps);
    // A blank gap leaves s.gap at its SweepSettings default.
    if (!gap_->text().trimmed().isEmpty()) {
        double gap = 0;
        if (!read(gap_, gap) || !(gap > 0)) {
            if (refusal)
                *refusal = qs(text(Txt::SwGapNotPositive, lang));
            return std::nullopt;
        }
        s.gap = gap;
    }
    // "Both" leaves both flags true; protons only turns neutrons off, neutrons only turns protons
    // off.
    s.protons = !kinds_[1]->isChecked();
    s.neutrons = !kinds_[0]->isChecked();
    // A SweepCheck that tests true names the fault that sweepFaultText turns into a message.
    if (const SweepCheck check = checkSweep(model_, s)) {
        if (refusal)
            *refusal = qs(sweepFaultText(check, lang));
        return std::nullopt;
    }
    return s;
}

void CorrelationDialog::accept()
{
    QString refusal;
    const std::optional<SweepSettings> s = settings(&refusal);
    // Returns without QDialog::accept, so exec() keeps running and the typed values stay in place.
    if (!s) {
        MsgShow(this, qs(text(Txt::SwRefusedTitle, model_.Lang)), refusal, 2,
                {qs(text(Txt::MsgContinue, model_.Lang))});
        return;
    }
    // Stored before closing, so run() returns it once exec() ends.
    accepted_ = s;
    QDialog::accept();
}

} // namespace kerno

// The dialog of the correlation diagram: which sweep, which parameter,
// start, end, steps, which kinds and the gap threshold. It refuses what
// cannot be drawn with a message naming the fault and stays open.
#pragma once

#include "solver/sweep.h"

#include <QDialog>

#include <array>
#include <optional>

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kerno {

struct Model;

/** \brief The correlation diagram's dialog; remembers the last sweep. */
class CorrelationDialog : public QDialog {
    Q_OBJECT
public:
    CorrelationDialog(const Model& model, QWidget* owner);

    /** \brief Shows the dialog modally for the model in force; the sweep to
     *  draw, or nothing when the user cancels. */
    std::optional<SweepSettings> run();

    /** \brief Re-applies the captions of the model's language. */
    void applyTexts();

    /** \brief The settings as typed, checked as kerno-figure checks them;
     *  the refusal in the model's language when they cannot be drawn. */
    std::optional<SweepSettings> settings(QString* refusal) const;

    // controls, for tests
    QRadioButton* sweepButton(SweepKind kind) const { return sweeps_[std::size_t(kind)]; }
    QComboBox* parameterBox() const { return param_; }
    QLineEdit* fromEdit() const { return from_; }
    QLineEdit* toEdit() const { return to_; }
    QLineEdit* stepsEdit() const { return steps_; }
    QLineEdit* gapEdit() const { return gap_; }
    QRadioButton* kindButton(int i) const { return kinds_[std::size_t(i)]; } ///< 0 protons, 1 neutrons, 2 both
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

public slots:
    void accept() override;

private:
    SweepKind currentKind() const;
    void kindChanged();
    void fillParameters();
    void fillRange();

    const Model& model_;
    std::array<QRadioButton*, 4> sweeps_{};
    QButtonGroup* sweepGroup_ = nullptr;
    QComboBox* param_ = nullptr;
    QLineEdit* from_ = nullptr;
    QLineEdit* to_ = nullptr;
    QLineEdit* steps_ = nullptr;
    QLineEdit* gap_ = nullptr;
    std::array<QRadioButton*, 3> kinds_{};
    std::array<QLabel*, 8> labels_{};
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    std::optional<SweepSettings> accepted_;
};

} // namespace kerno

// InpFrm, the value-input dialog: one generic window that edits a few values
// laid out on a character grid, built anew from a layout descriptor at every
// opening. The nucleus and the parameter commands use it.
//
// Use from the main window:
//     auto* inp = new InpFrm(model, this);            // once; deletes itself with its owner
//     connect(inp, &InpFrm::applied, ...);            // redraw; disable figures if defaults ran
//     inp->open(nucleusLayout(model));                // or parameterLayout(model)
//     inp->applyTexts();                              // from the language switch
//
// The dialog is modeless: open() returns at once. It disables its owner
// while it is open and re-enables and activates it when it closes. It is a
// window of its own rather than a child of the owner, so that disabling the
// owner leaves the dialog usable.
#pragma once

#include "mainwin/inputlayout.h"
#include "mainwin/printmarkup.h"
#include "model/commands.h"

#include <QFont>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kerno {

struct Model;

/** \brief The value-input dialog (`InpFrm`). */
class InpFrm : public QWidget {
    Q_OBJECT
public:
    /** Beeps given to a refused value. */
    static constexpr int RefusalBeeps = 30;

    /** model: the record the confirmed values go to; owner: the main window,
     *  disabled while the dialog is open (may be null). */
    InpFrm(Model& model, QWidget* owner);
    ~InpFrm() override;

    /** \brief Builds the dialog from layout, shows it and disables the owner.
     *  Sets model.InpMode and the character grid (model.ChrW, model.ChrH). An
     *  open dialog is first cancelled. */
    void open(const InputLayout& layout);

    /** \brief Re-applies the captions of model.Lang (buttons, refusal note). */
    void applyTexts();

    bool isOpen() const { return open_; }
    /** The descriptor of the present (or last) opening. */
    const InputLayout& layout() const { return layout_; }
    /** The character grid the dialog is laid out on. */
    CharGrid grid() const { return grid_; }
    /** Index (1..n) of the value under the edit box. */
    int currentIndex() const { return current_; }
    int valueCount() const { return int(cells_.size()); }
    /** Text of cell i (1..n); empty outside. */
    QString cellText(int i) const;
    QLabel* cell(int i) const;
    QLineEdit* editBox() const { return edit_; }
    QPushButton* confirmButton() const { return cmdEse_; }
    QPushButton* cancelButton() const { return cmdRin_; }
    /** The drop-down list of the layout's choice (hidden when it has none). */
    QComboBox* choiceBox() const { return choice_; }
    /** The item of the choice in force (-1 without a choice). */
    int choiceIndex() const { return choiceIndex_; }
    /** The visible sign of a refused value (shown beside the beeps). */
    QLabel* refusalNote() const { return note_; }
    /** Whether the last commit of the edit box was valid. */
    bool lastEditValid() const { return lastValid_; }
    /** Whether the dialog was last closed by confirmation. */
    bool confirmed() const { return confirmed_; }

    /** Replaces the beep (QApplication::beep); tests count with it. */
    void setBeeper(std::function<void()> beeper) { beeper_ = std::move(beeper); }

public slots:
    /** \brief Commits the edit box and moves it to value j (1..n). A
     *  non-numeric text in a numeric value is refused: the box stays, nothing
     *  is committed, the refusal is beeped and shown. Returns whether it moved. */
    bool moveTo(int j);
    /** The confirm button (`cmdEse`). */
    void confirm();
    /** The cancel button (`cmdRin`). */
    void cancel();
    /** \brief Chooses item of the layout's choice: commits the edit box
     *  (a refused value keeps the choice as it was) and fills the values the
     *  item gives. Returns whether the choice changed. */
    bool choose(int item);

signals:
    /** The values were confirmed and written to the model (ResOK is false);
     *  defaultsRefilled tells that the default rule refilled the parameters. */
    void applied(bool defaultsRefilled);
    /** The dialog closed, by confirmation or cancel. */
    void closed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeEditBox(int j);
    void refuse();
    void clearRefusal();
    void destroyCells();
    void finish();
    void refuseValues(const Refusal& refusal);
    qreal columnX(int col, int align) const;
    QRect cellRect(const InputValue& v) const;

    Model& model_;
    QPointer<QWidget> owner_;
    InputLayout layout_;
    CharGrid grid_;
    QFont font_;
    std::vector<QLabel*> cells_;   // lblVal(1..n), recreated at every opening
    QLineEdit* edit_ = nullptr;     // txtGet
    QPushButton* cmdEse_ = nullptr;
    QPushButton* cmdRin_ = nullptr;
    QLabel* note_ = nullptr;
    QComboBox* choice_ = nullptr;   // cboSet, the layout's choice
    int choiceIndex_ = -1;
    std::function<void()> beeper_;
    int current_ = 0;
    bool numeric_ = false;
    bool lastValid_ = true;
    bool confirmed_ = false;
    bool open_ = false;
    bool busy_ = false;             // a message is up during confirmation
};

} // namespace kerno

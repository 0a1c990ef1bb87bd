// FrmFct, the zoom-factor dialog: one factor between 0.5 and 2.0 for each of
// the four kinds of figure (search display, energy levels, wave functions,
// density), set with a scroll bar in steps of 0.1; beside them, the r extent
// of the wave-function and density figures, in radii.
//
// Use from the main window:
//     zoom_ = new FrmFct(model, this);   // at start-up, hidden (a child of the main window)
//     zoom_->run();                      // GraMnuIng and tool-bar slot 6; modal
//     zoom_->applyTexts();               // from the language switch
#pragma once

#include <QDialog>

#include <array>

class QGroupBox;
class QLabel;
class QPushButton;
class QScrollBar;

namespace kerno {

struct Model;

/** \brief The zoom-factor dialog (`FrmFct`). */
class FrmFct : public QDialog {
    Q_OBJECT
public:
    /** The scroll bars run over these positions; position p is the factor p / 10. */
    static constexpr int MinPosition = 5;
    static constexpr int MaxPosition = 20;

    /** model: the record holding ZoomFct and ZoomSav; owner: the main window,
     *  over which the dialog is placed. The scroll bars start at the factors in
     *  force. */
    FrmFct(Model& model, QWidget* owner);

    /** \brief Shows the dialog modally, centred horizontally over the owner and
     *  500 twips below its top edge, after saving the factors in force in
     *  ZoomSav; returns QDialog::Accepted (OK) or Rejected (Cancel). Each move
     *  of a scroll bar takes effect in ZoomFct at once; Cancel puts back the
     *  saved factors and the scroll bars and labels with them. */
    int run();

    /** \brief Re-applies the captions of model.Lang. */
    void applyTexts();

    QScrollBar* scrollBar(int i) const { return bars_[std::size_t(i)]; }
    QLabel* valueLabel(int i) const { return values_[std::size_t(i)]; }
    QLabel* legend(int i) const { return legends_[std::size_t(i)]; }
    /** The r extent of the wave-function and density figures (RExtent), a
     *  multiple of the radius, in its own column beside the zoom factors. */
    QScrollBar* extentBar() const { return extentBar_; }
    QLabel* extentLabel() const { return extentValue_; }
    QLabel* extentLegend() const { return extentLegend_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

    /** The factor text of a scroll-bar position: 5 -> ".5", 10 -> "1.0", 20 -> "2.0". */
    static QString factorText(float factor);

public slots:
    /** OK (`CmdFctOK`): the factors become those the labels show. */
    void accept() override;
    /** Cancel (`CmdFctNO`) and closing the window: the factors at opening come back. */
    void reject() override;

private:
    void scrolled(int i, int position);
    void showFactors();
    QPoint placeOverOwner() const;

    Model& model_;
    QGroupBox* frame_ = nullptr;                // FraFct
    std::array<QLabel*, 4> legends_{};          // LblFctLeg
    std::array<QScrollBar*, 4> bars_{};         // VScFct
    std::array<QLabel*, 4> values_{};           // LblFctVal
    QLabel* extentLegend_ = nullptr;
    QScrollBar* extentBar_ = nullptr;
    QLabel* extentValue_ = nullptr;
    QPushButton* ok_ = nullptr;                 // CmdFctOK
    QPushButton* cancel_ = nullptr;             // CmdFctNO
};

} // namespace kerno

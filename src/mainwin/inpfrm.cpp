/*
 * Runs a form for typing a set of values, laid out on a character grid measured from the dialog
 * font. open builds one QLabel cell per value from an InputLayout, and paintEvent draws the names,
 * frames and labels. A single QLineEdit moves over the current cell; moveTo checks the typed text
 * and writes it back into its cell before moving. confirm parses the cells, has the model's range
 * checks judge them, applies them to the model and emits applied and then closed, while cancel
 * only closes. While the form is open the owner is disabled, busy_ holds off closing while a
 * message is up, and the form deletes itself if its owner is destroyed.
 */
#include "mainwin/inpfrm.h"

#include "displays/frmmsg.h"
#include "platform/windowfont.h"
#include "model/commands.h"
#include "model/model.h"
#include "model/numconv.h"
#include "model/numformat.h"
#include "model/texts.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace kerno {

namespace {

constexpr qreal kNameSize = 11.0;   // point size of the value names
constexpr int kCellExtra = 6;        // a cell is this much taller than a text line
const QColor kCellColor(230, 230, 230);
const QColor kTextBoxColor(240, 240, 240);
const QColor kNumberBoxColor(255, 255, 255);
// The background and ink of a refused value, used both for the edit box and for the note that
// names the refusal.
const QColor kRefusedColor(255, 214, 214);
const QColor kRefusedInk(176, 0, 0);

QString qs(const std::string& s) { return QString::fromStdString(s); }

QString editBoxStyle(bool numeric, bool refused)
{
    // A refused box is tinted whatever its kind; otherwise numbers get a white box and text a grey
    // one.
    const QColor back = refused ? kRefusedColor : numeric ? kNumberBoxColor : kTextBoxColor;
    const QColor border = refused ? kRefusedInk : QColor(90, 90, 90);
    return QStringLiteral("QLineEdit { background: %1; border: 1px solid %2; padding-left: 2px; }")
        .arg(back.name(), border.name());
}

} // namespace

// A top-level window with no Qt parent: the owner is kept apart in owner_ and is only disabled
// while the form is open.
InpFrm::InpFrm(Model& model, QWidget* owner)
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      model_(model), owner_(owner), font_(windowFont(11))
{
    setObjectName(QStringLiteral("InpFrm"));
    setFont(font_);
    // The beep is held in a member, and refuse sounds it only when beeper_ is set.
    beeper_ = [] { QApplication::beep(); };

    edit_ = new QLineEdit(this);
    edit_->setObjectName(QStringLiteral("txtGet"));
    edit_->setFont(font_);
    edit_->installEventFilter(this);
    // textEdited fires for typing only, not for the setText calls in this file, so a refusal is
    // cleared as soon as the user changes the value.
    connect(edit_, &QLineEdit::textEdited, this, [this] { clearRefusal(); });

    cmdEse_ = new QPushButton(this);
    cmdEse_->setObjectName(QStringLiteral("cmdEse"));
    cmdRin_ = new QPushButton(this);
    cmdRin_->setObjectName(QStringLiteral("cmdRin"));
    // The edit box keeps the focus: leaving it commits the value, so a button
    // that took the focus would commit before its own click.
    for (QPushButton* b : {cmdEse_, cmdRin_}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoDefault(false);
    }
    connect(cmdEse_, &QPushButton::clicked, this, &InpFrm::confirm);
    connect(cmdRin_, &QPushButton::clicked, this, &InpFrm::cancel);

    choice_ = new QComboBox(this);
    choice_->setObjectName(QStringLiteral("cboSet"));
    choice_->setFont(font_);
    choice_->hide();
    // activated fires only when the user picks an item, so the setCurrentIndex calls in choose and
    // moveTo do not start choose again.
    connect(choice_, &QComboBox::activated, this, [this](int item) { choose(item); });

    note_ = new QLabel(this);
    note_->setObjectName(QStringLiteral("lblRefused"));
    note_->setAlignment(Qt::AlignCenter);
    QPalette np = note_->palette();
    np.setColor(QPalette::WindowText, kRefusedInk);
    note_->setPalette(np);
    note_->hide();

    if (owner)
        connect(owner, &QObject::destroyed, this, [this] {
            // the owner is going: nothing of it may be touched any more
            owner_ = nullptr;
            // Both are cleared before the deletion, so the destructor leaves the dying owner
            // alone.
            open_ = false;
            delete this;
        });
    applyTexts();
}

InpFrm::~InpFrm()
{
    // A form destroyed while open gives its owner back its input; a form that has already closed
    // re-enabled the owner in finish.
    if (open_ && owner_)
        owner_->setEnabled(true);
}

void InpFrm::applyTexts()
{
    cmdEse_->setText(qs(text(Txt::CmdEse, model_.Lang)));
    cmdRin_->setText(qs(text(Txt::CmdRin, model_.Lang)));
    note_->setText(qs(text(Txt::NotNumeric, model_.Lang)));
}

QString InpFrm::cellText(int i) const
{
    const QLabel* c = cell(i);
    return c ? c->text() : QString();
}

QLabel* InpFrm::cell(int i) const
{
    // Cells are numbered from 1, as current_ is. Any other number gives null, and cellText then
    // gives an empty text.
    if (i < 1 || i > int(cells_.size()))
        return nullptr;
    return cells_[std::size_t(i - 1)];
}

qreal InpFrm::columnX(int col, int align) const
{
    // 1 centres on the middle of the column's cell, 2 ends at its right edge.
    if (align == 1)
        return (col - 0.5) * grid_.chrW;
    if (align == 2)
        return col * grid_.chrW;
    // Align 0 starts at the column's left edge: column 3 with chrW 8 gives 16, against 20 when
    // centred and 24 at the right edge.
    return (col - 1) * grid_.chrW;
}

QRect InpFrm::cellRect(const InputValue& v) const
{
    const QPointF at = PrintAtCell(grid_, v.cellCol, v.cellRow);
    // Example: chrW 8 and cellWidth 10 give an 80-pixel cell, and a negative width is taken by its
    // size. The cell is one text line plus kCellExtra high, raised by half of that extra so the
    // line sits in the middle.
    const int w = int(std::lround(std::abs(v.cellWidth) * grid_.chrW));
    const int h = int(std::lround(grid_.chrH)) + kCellExtra;
    return QRect(int(std::lround(at.x())), int(std::lround(at.y())) - kCellExtra / 2, w, h);
}

void InpFrm::open(const InputLayout& layout)
{
    // Opening over an open form cancels the old one first, which emits closed for it.
    if (open_)
        cancel();
    layout_ = layout;
    model_.InpMode = layout.InpMode;
    confirmed_ = false;
    lastValid_ = true;

    // The character grid: the letter "A" of the dialog font.
    const QFontMetrics fm(font_);
    grid_.chrW = std::max(1, fm.horizontalAdvance(QLatin1Char('A')));
    grid_.chrH = std::max(1, fm.height());
    // Saturated to the model's 16-bit fields.
    model_.ChrW = toInt16Sat(grid_.chrW);
    model_.ChrH = toInt16Sat(grid_.chrH);

    // Size: (bottom row + 2) rows by (right column) columns, with room below the
    // buttons for the note that shows a refused value.
    const int width = int(std::lround(std::max(layout.rightCol, 10) * grid_.chrW));
    const int buttonTop = int(std::lround(std::max(layout.bottomRow, 1) * grid_.chrH));
    const int buttonHeight = std::max(cmdEse_->sizeHint().height(), cmdRin_->sizeHint().height());
    const int buttonWidth = std::max({cmdEse_->sizeHint().width(), cmdRin_->sizeHint().width(),
                                      int(std::lround(10 * grid_.chrW))});
    const int noteTop = buttonTop + buttonHeight + 4;
    const int noteHeight = int(std::lround(grid_.chrH)) + 4;
    const int height = std::max(int(std::lround((layout.bottomRow + 2) * grid_.chrH)), noteTop + noteHeight + 4);
    setFixedSize(width, height);
    // Cancel is centred on the first quarter of the width and confirm on the third.
    cmdRin_->setGeometry(width / 4 - buttonWidth / 2, buttonTop, buttonWidth, buttonHeight);
    cmdEse_->setGeometry(3 * width / 4 - buttonWidth / 2, buttonTop, buttonWidth, buttonHeight);
    note_->setGeometry(4, noteTop, width - 8, noteHeight);
    note_->hide();

    // The first label, without a trailing colon, becomes the window title: "Values:" gives
    // "Values", and a layout with no labels gives an empty title.
    QString title = layout.labels.empty() ? QString() : layout.labels.front().text.trimmed();
    if (title.endsWith(QLatin1Char(':')))
        title.chop(1);
    setWindowTitle(title);

    // The cells, one per value.
    destroyCells();
    for (std::size_t i = 0; i < layout.values.size(); ++i) {
        const InputValue& v = layout.values[i];
        auto* c = new QLabel(v.text, this);
        c->setObjectName(QStringLiteral("lblVal%1").arg(i + 1));
        c->setFont(font_);
        c->setAutoFillBackground(true);
        QPalette pal = c->palette();
        pal.setColor(QPalette::Window, kCellColor);
        pal.setColor(QPalette::WindowText, Qt::black);
        c->setPalette(pal);
        c->setIndent(3);
        c->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        c->setGeometry(cellRect(v));
        // The filter turns a click on a cell into a move of the edit box to that cell.
        c->installEventFilter(this);
        c->show();
        cells_.push_back(c);
    }

    // The choice, when the layout has one.
    choiceIndex_ = -1;
    if (layout.choice) {
        const InputChoice& c = *layout.choice;
        choice_->clear();
        choice_->addItems(c.items);
        // The starting item is kept in range: 3 items with current 5 give 2, and no items give 0.
        choiceIndex_ = std::clamp(c.current, 0, std::max(0, int(c.items.size()) - 1));
        choice_->setCurrentIndex(choiceIndex_);
        const QPointF at = PrintAtCell(grid_, c.cellCol, c.cellRow);
        const int h = std::max(int(std::lround(grid_.chrH)) + kCellExtra, choice_->sizeHint().height());
        choice_->setGeometry(int(std::lround(at.x())), int(std::lround(at.y() + grid_.chrH / 2)) - h / 2,
                             int(std::lround(c.cellWidth * grid_.chrW)), h);
        choice_->show();
    } else {
        choice_->hide();
    }

    // The edit box over cell 1.
    current_ = 0;
    if (!cells_.empty()) {
        current_ = 1;
        // numeric_ follows the cell under the edit box and decides whether moveTo parses the text.
        numeric_ = layout.values.front().numeric();
        edit_->setText(cells_.front()->text().trimmed());
        placeEditBox(1);
        edit_->show();
        edit_->raise();
        edit_->selectAll();
    } else {
        edit_->hide();
    }
    update();

    // Place the dialog 2.7 rows below the owner's top edge, centred over it.
    if (owner_) {
        const QWidget* main = owner_->window();
        const QRect o = main->frameGeometry();
        // Before its first showing the dialog's frame is unknown; take the owner's.
        const int frameExtra = isVisible() ? frameGeometry().width() - this->width() : o.width() - main->width();
        move(o.left() + (o.width() - width - frameExtra) / 2, o.top() + int(std::lround(2.7 * grid_.chrH)));
    }
    open_ = true;
    show();
    if (owner_ && windowHandle() && owner_->window()->windowHandle())
        windowHandle()->setTransientParent(owner_->window()->windowHandle());
    // Disabling the owner stands in for modality; finish and the destructor enable it again.
    if (owner_)
        owner_->setEnabled(false);
    raise();
    activateWindow();
    if (edit_->isVisible())
        edit_->setFocus(Qt::OtherFocusReason);
}

void InpFrm::placeEditBox(int j)
{
    const QLabel* c = cell(j);
    if (!c)
        return;
    // The box is inset by one pixel inside the cell, so the cell's edge shows round it.
    edit_->setGeometry(c->geometry().adjusted(1, 1, -1, -1));
    edit_->setStyleSheet(editBoxStyle(layout_.values[std::size_t(j - 1)].numeric(), false));
}

bool InpFrm::moveTo(int j)
{
    // Also called with j equal to current_, to commit the box without moving it. A number that
    // parses is rewritten by FormatShort before it is stored. One that does not parse is refused,
    // the box stays where it is, and false tells the caller nothing moved.
    if (!open_ || cells_.empty() || j < 1 || j > int(cells_.size()))
        return false;
    bool valid = true;
    if (numeric_) {
        double value = 0;
        valid = parseNumber(edit_->text().toStdString(), value);
        if (valid)
            edit_->setText(qs(FormatShort(value)));
    }
    lastValid_ = valid;
    if (!valid) {
        refuse();
        return false;
    }
    clearRefusal();
    // a value edited by hand is no longer the item of the choice
    if (layout_.choice && layout_.choice->customIndex >= 0
        && edit_->text().trimmed() != cells_[std::size_t(current_ - 1)]->text().trimmed()) {
        // The typed text differs from what the cell held, so the choice switches to its custom
        // item. This works only because the comparison comes before the cell is overwritten.
        choiceIndex_ = layout_.choice->customIndex;
        choice_->setCurrentIndex(choiceIndex_);
    }
    cells_[std::size_t(current_ - 1)]->setText(edit_->text());
    edit_->setText(cells_[std::size_t(j - 1)]->text().trimmed());
    placeEditBox(j);
    current_ = j;
    numeric_ = layout_.values[std::size_t(j - 1)].numeric();
    edit_->selectAll();
    return true;
}

void InpFrm::refuse()
{
    edit_->setStyleSheet(editBoxStyle(numeric_, true));
    note_->show();
    edit_->setFocus(Qt::OtherFocusReason);
    for (int i = 0; i < RefusalBeeps; ++i)
        if (beeper_)
            beeper_();
}

void InpFrm::clearRefusal()
{
    if (!note_->isVisible())
        return;
    note_->hide();
    if (current_ >= 1)
        edit_->setStyleSheet(editBoxStyle(numeric_, false));
}

void InpFrm::confirm()
{
    if (!open_ || busy_)
        return;
    // The value still in the box is committed first; if it is refused, the form stays open on it.
    if (current_ >= 1 && !moveTo(current_)) {
        edit_->setFocus(Qt::OtherFocusReason);
        return;
    }
    std::vector<double> values;
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        double v = 0;
        // A cell that does not parse, such as a text value, is passed on as 0.
        if (!parseNumber(cells_[i]->text().toStdString(), v))
            v = 0;
        values.push_back(v);
    }

    // Values out of their physical range are refused with the fault named;
    // the dialog stays open on the value at fault.
    Refusal refusal;
    // The nucleus check needs the first two values and is skipped when there are fewer.
    if (layout_.InpMode == InputMode::Nucleus && values.size() >= 2)
        refusal = nucleusRefusal(checkNucleus(values[0], values[1]));
    else if (layout_.InpMode == InputMode::Parameters)
        refusal = checkParameters(model_.PotType, values);
    if (refusal) {
        refuseValues(refusal);
        return;
    }

    // open_ is cleared before hide, so from here on the edit box's filter and a second confirm or
    // cancel do nothing.
    open_ = false;
    hide();
    confirmed_ = true;
    bool refilled = false;
    if (layout_.InpMode == InputMode::Nucleus && values.size() >= 2)
        refilled = applyNucleus(model_, values[0], values[1]).defaultsRefilled;
    else if (layout_.InpMode == InputMode::Parameters)
        applyParameters(model_, values);
    // The chosen item is applied after the values, and only when the layout supplies an apply
    // function.
    if (layout_.choice && layout_.choice->apply && choiceIndex_ >= 0)
        layout_.choice->apply(model_, choiceIndex_);
    destroyCells();
    model_.ResOK = false;
    // applied carries whether applyNucleus refilled its defaults; closed follows once the owner
    // has been enabled again.
    emit applied(refilled);
    finish();
    emit closed();
}

bool InpFrm::choose(int item)
{
    // Returns whether the item differs from the one chosen before. It also returns false for a
    // closed or busy form, a layout without a choice, or an item out of range.
    if (!open_ || busy_ || !layout_.choice || item < 0 || item >= choice_->count())
        return false;
    // what is typed in the box counts first; a refused value keeps the choice
    if (current_ >= 1 && !moveTo(current_)) {
        choice_->setCurrentIndex(choiceIndex_);
        edit_->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // The texts fill the cells from the first, as far as both lists reach; a choice without a
    // values function changes only the index.
    const std::vector<QString> texts = layout_.choice->values ? layout_.choice->values(item) : std::vector<QString>();
    for (std::size_t i = 0; i < texts.size() && i < cells_.size(); ++i)
        cells_[i]->setText(texts[i]);
    if (current_ >= 1 && !texts.empty()) {
        // The box is reloaded from its cell, which may have just been replaced.
        edit_->setText(cells_[std::size_t(current_ - 1)]->text().trimmed());
        edit_->selectAll();
    }
    const bool changed = item != choiceIndex_;
    choiceIndex_ = item;
    choice_->setCurrentIndex(item);
    if (edit_->isVisible())
        edit_->setFocus(Qt::OtherFocusReason);
    return changed;
}

void InpFrm::refuseValues(const Refusal& refusal)
{
    const std::int16_t lang = model_.Lang;
    const bool nucleus = layout_.InpMode == InputMode::Nucleus;
    QString message = qs(text(refusal.reason, lang));
    if (nucleus)
        message += QChar(13) + qs(text(Txt::NucleusRefusedText, lang));
    // busy_ holds while the message is up, and confirm, cancel, choose, closing and the focus-out
    // commit all check it.
    busy_ = true;
    MsgShow(this, qs(capTxt(nucleus ? 1 : 3, lang)), message, 2, {qs(text(Txt::MsgContinue, lang))});
    busy_ = false;
    // The form may have been closed while the message was shown.
    if (!open_)
        return;
    moveTo(refusal.value);
    activateWindow();
    edit_->setFocus(Qt::OtherFocusReason);
}

void InpFrm::cancel()
{
    if (!open_ || busy_)
        return;
    // Nothing typed reaches the model.
    open_ = false;
    destroyCells();
    hide();
    finish();
    emit closed();
}

void InpFrm::destroyCells()
{
    for (QLabel* c : cells_)
        delete c;
    cells_.clear();
    note_->hide();
    choice_->hide();
}

void InpFrm::finish()
{
    if (!owner_)
        return;
    // The main window is raised and repainted so that it takes the focus back from the closing
    // form.
    owner_->setEnabled(true);
    QWidget* w = owner_->window();
    w->raise();
    w->activateWindow();
    w->update();
}

void InpFrm::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setFont(font_);
    p.setPen(Qt::black);
    for (const InputValue& v : layout_.values)
        PrintMarkup(p, columnX(v.nameCol, v.nameJust), (v.nameRow - 1) * grid_.chrH, v.nameJust, kNameSize, 0,
                    v.name);
    for (const InputFrame& f : layout_.frames)
        DrawPanelCells(p, grid_, f.top, f.left, f.bottom, f.right, f.style, QString());
    const QFontMetricsF fm(font_, this);
    for (std::size_t i = 0; i < layout_.labels.size(); ++i) {
        const InputLabel& l = layout_.labels[i];
        const qreal w = fm.horizontalAdvance(l.text);
        // A label is shifted by its width when it is centred or aligned right. Width 40 at column
        // 10, with chrW 8 and align 1, gives columnX 76 and x 56. The baseline is the top of the
        // row plus the font's ascent.
        const qreal x = columnX(l.col, l.align) - (l.align == 1 ? w / 2 : l.align == 2 ? w : 0);
        p.drawText(QPointF(x, (l.row - 1) * grid_.chrH + fm.ascent()), l.text);
    }
}

void InpFrm::closeEvent(QCloseEvent* event)
{
    // The title bar's close button is a cancel.
    if (open_ && !busy_)
        cancel();
    // While a message is up, the window refuses to close.
    if (busy_)
        event->ignore();
    else
        event->accept();
}

void InpFrm::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        cancel();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool InpFrm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edit_ && open_) {
        if (event->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(event);
            const int n = int(cells_.size());
            // Keys are handled here only on a form with values.
            if (n > 0) {
                switch (k->key()) {
                // Tab and Shift+Tab walk the values as a form's fields are walked
                case Qt::Key_Return:
                case Qt::Key_Enter:
                case Qt::Key_Down:
                case Qt::Key_Tab:
                    // Moves wrap round: with 4 values, forward from 4 gives 1 and backward from 1
                    // gives 4. A refused value keeps the box where it is, and the key is consumed
                    // either way.
                    if (k->key() == Qt::Key_Tab && (k->modifiers() & Qt::ShiftModifier))
                        moveTo(current_ == 1 ? n : current_ - 1);
                    else
                        moveTo(current_ % n + 1);
                    return true;
                case Qt::Key_Up:
                case Qt::Key_Backtab:
                    moveTo(current_ == 1 ? n : current_ - 1);
                    return true;
                case Qt::Key_Escape:
                    cancel();
                    return true;
                default:
                    break;
                }
            }
        } else if (event->type() == QEvent::FocusOut) {
            // Leaving the box commits it; a change of window (a message, the
            // user switching programs) is not leaving it.
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            // On a refusal, the focus is taken back on the next turn of the event loop, once the
            // focus change in progress has ended.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && !busy_ &&
                current_ >= 1 && !moveTo(current_))
                QTimer::singleShot(0, edit_, [e = edit_] { e->setFocus(Qt::OtherFocusReason); });
        }
    } else if (open_ && event->type() == QEvent::MouseButtonPress) {
        for (std::size_t i = 0; i < cells_.size(); ++i) {
            if (watched == cells_[i]) {
                // A click commits the current value first; if that value is refused, the box stays
                // on its cell.
                moveTo(int(i) + 1);
                edit_->setFocus(Qt::MouseFocusReason);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace kerno

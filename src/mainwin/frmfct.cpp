#include "mainwin/frmfct.h"

#include "platform/windowfont.h"
#include "mainwin/dialogbuttons.h"
#include "model/model.h"
#include "model/numconv.h"
#include "model/numformat.h"
#include "model/texts.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace kerno {

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

/** \brief A vertical scroll bar with its maximum at the top: the up arrow, a
 *  click above the handle, the Up and Page Up keys, Home and the wheel turned
 *  up all raise the value, so that up means a larger factor.
 *
 * The bar is drawn upside down; its arrows and page areas still step the
 * value the way a plain scroll bar does, so their steps are turned round
 * while the mouse drives the bar. The keys and the wheel follow the drawing
 * once the controls are no longer inverted. */
class RisingScrollBar : public QScrollBar {
public:
    explicit RisingScrollBar(QWidget* parent) : QScrollBar(Qt::Vertical, parent)
    {
        setInvertedAppearance(true);
        setInvertedControls(false);
        connect(this, &QAbstractSlider::actionTriggered, this, [this](int action) {
            if (!mouseDown_)
                return;
            // the position has been stepped (and bounded) already: step from
            // the value instead, the other way
            int step = 0;
            switch (action) {
            case SliderSingleStepAdd: step = -singleStep(); break;
            case SliderSingleStepSub: step = singleStep(); break;
            case SliderPageStepAdd: step = -pageStep(); break;
            case SliderPageStepSub: step = pageStep(); break;
            default: return;
            }
            setSliderPosition(value() + step);
        });
    }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        mouseDown_ = true;
        QScrollBar::mousePressEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        QScrollBar::mouseReleaseEvent(event);
        mouseDown_ = false;
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        // Home is the top of the bar, End its foot
        if (event->key() == Qt::Key_Home) {
            triggerAction(SliderToMaximum);
            return;
        }
        if (event->key() == Qt::Key_End) {
            triggerAction(SliderToMinimum);
            return;
        }
        QScrollBar::keyPressEvent(event);
    }

private:
    bool mouseDown_ = false;
};

/** Scroll-bar position of a factor, kept within the bar's range. */
int positionOf(float factor)
{
    if (!std::isfinite(factor))
        return 10;
    return std::clamp(int(std::lround(double(factor) * 10.0)), FrmFct::MinPosition, FrmFct::MaxPosition);
}

} // namespace

QString FrmFct::factorText(float factor) { return qs(formatMask(double(factor), "##.0")); }

FrmFct::FrmFct(Model& model, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      model_(model)
{
    setObjectName(QStringLiteral("FrmFct"));
    // blocks the main window (and its figures) only: the help stays usable
    setWindowModality(Qt::WindowModal);
    setFont(windowFont(11));

    frame_ = new QGroupBox(this);
    frame_->setObjectName(QStringLiteral("FraFct"));
    auto* grid = new QGridLayout(frame_);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(8);
    const QFontMetrics fm = fontMetrics();
    const int columnWidth = fm.horizontalAdvance(QLatin1Char('A')) * 11;
    const int valueWidth = fm.horizontalAdvance(QStringLiteral("00.0")) + 14;
    // One column per kind of figure: the legend, the scroll bar (2.0 at the
    // top, 0.5 at the foot) and the factor.
    for (int i = 0; i < Rows; ++i) {
        auto* legend = new QLabel(frame_);
        legend->setObjectName(QStringLiteral("LblFctLeg%1").arg(i));
        legend->setWordWrap(true);
        legend->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        legend->setFixedWidth(columnWidth);
        legend->setMinimumHeight(2 * fm.height());
        auto* bar = new RisingScrollBar(frame_);
        bar->setObjectName(QStringLiteral("VScFct%1").arg(i));
        bar->setRange(MinPosition, MaxPosition);
        bar->setSingleStep(1);
        bar->setPageStep(1);
        bar->setFixedHeight(8 * fm.height());
        auto* value = new QLabel(frame_);
        value->setObjectName(QStringLiteral("LblFctVal%1").arg(i));
        value->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        value->setAlignment(Qt::AlignCenter);
        value->setFixedWidth(valueWidth);
        value->setAutoFillBackground(true);
        QPalette vp = value->palette();
        vp.setColor(QPalette::Window, Qt::white);
        value->setPalette(vp);
        legend->setBuddy(bar);
        grid->addWidget(legend, 0, i, Qt::AlignHCenter | Qt::AlignBottom);
        grid->addWidget(bar, 1, i, Qt::AlignHCenter);
        grid->addWidget(value, 2, i, Qt::AlignHCenter);
        legends_[std::size_t(i)] = legend;
        values_[std::size_t(i)] = value;
        bars_[std::size_t(i)] = bar;
        connect(bar, &QScrollBar::valueChanged, this, [this, i](int p) { scrolled(i, p); });
    }

    // The r extent, a column of its own after the zoom factors: 1.0 R at the
    // foot to 8.0 R at the top, in steps of 0.1 R.
    {
        const int column = grid->columnCount();
        extentLegend_ = new QLabel(frame_);
        extentLegend_->setObjectName(QStringLiteral("LblFctLegRExtent"));
        extentLegend_->setWordWrap(true);
        extentLegend_->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        extentLegend_->setFixedWidth(columnWidth);
        extentLegend_->setMinimumHeight(2 * fm.height());
        extentBar_ = new RisingScrollBar(frame_);
        extentBar_->setObjectName(QStringLiteral("VScFctRExtent"));
        extentBar_->setRange(int(std::lround(Model::kRExtentMin * 10)), int(std::lround(Model::kRExtentMax * 10)));
        extentBar_->setSingleStep(1);
        extentBar_->setPageStep(5);
        extentBar_->setFixedHeight(8 * fm.height());
        extentValue_ = new QLabel(frame_);
        extentValue_->setObjectName(QStringLiteral("LblFctValRExtent"));
        extentValue_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        extentValue_->setAlignment(Qt::AlignCenter);
        extentValue_->setFixedWidth(valueWidth);
        extentValue_->setAutoFillBackground(true);
        QPalette vp = extentValue_->palette();
        vp.setColor(QPalette::Window, Qt::white);
        extentValue_->setPalette(vp);
        extentLegend_->setBuddy(extentBar_);
        grid->addWidget(extentLegend_, 0, column, Qt::AlignHCenter | Qt::AlignBottom);
        grid->addWidget(extentBar_, 1, column, Qt::AlignHCenter);
        grid->addWidget(extentValue_, 2, column, Qt::AlignHCenter);
        connect(extentBar_, &QScrollBar::valueChanged, this, [this](int p) {
            model_.RExtent = toSingle(p / 10.0);
            extentValue_->setText(factorText(model_.RExtent));
        });
    }

    const DialogButtons closing = makeDialogButtons(this, QStringLiteral("CmdFctOK"), QStringLiteral("CmdFctNO"));
    ok_ = closing.ok;
    cancel_ = closing.cancel;
    QHBoxLayout* buttons = closing.row;

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(10, 10, 10, 10);
    outer->setSpacing(10);
    outer->addWidget(frame_);
    outer->addLayout(buttons);
    outer->setSizeConstraint(QLayout::SetFixedSize);

    showFactors();
    applyTexts();
}

void FrmFct::applyTexts()
{
    const std::int16_t lang = model_.Lang;
    const QString frameText = qs(text(Txt::FraFct, lang));
    frame_->setTitle(frameText);
    setWindowTitle(frameText);
    legends_[0]->setText(qs(capTxt(14, lang)));
    legends_[1]->setText(qs(capTxt(11, lang)));
    legends_[2]->setText(qs(capTxt(15, lang)));
    legends_[3]->setText(qs(text(Txt::LblFctLegDensity, lang)));
    extentLegend_->setText(qs(text(Txt::LblFctLegRExtent, lang)));
    legends_[4]->setText(qs(text(Txt::SwTitle, lang)));
    ok_->setText(qs(text(Txt::CmdFctOK, lang)));
    cancel_->setText(qs(text(Txt::CmdFctNO, lang)));
}

void FrmFct::showFactors()
{
    for (int i = 0; i < Rows; ++i) {
        QScrollBar* bar = bars_[std::size_t(i)];
        const float factor = model_.ZoomFct[std::size_t(i)];
        const QSignalBlocker block(bar);
        bar->setValue(positionOf(factor));
        values_[std::size_t(i)]->setText(factorText(std::isfinite(factor) ? factor : 1.0f));
    }
    const float extent = std::isfinite(model_.RExtent)
                             ? std::clamp(model_.RExtent, Model::kRExtentMin, Model::kRExtentMax)
                             : 1.5f;
    const QSignalBlocker block(extentBar_);
    extentBar_->setValue(int(std::lround(double(extent) * 10.0)));
    extentValue_->setText(factorText(extent));
}

void FrmFct::scrolled(int i, int position)
{
    const float factor = toSingle(position / 10.0);
    model_.ZoomFct[std::size_t(i)] = factor;
    values_[std::size_t(i)]->setText(factorText(factor));
}

QPoint FrmFct::placeOverOwner() const
{
    const QWidget* owner = parentWidget();
    if (!owner)
        return pos();
    const QWidget* main = owner->window();
    const QRect o = main->frameGeometry();
    const qreal dpi = logicalDpiY() > 0 ? logicalDpiY() : 96;
    const int below = int(std::lround(500.0 * dpi / 1440.0));
    // Before its first showing the dialog's frame is unknown; take the owner's.
    const int frameExtra = isVisible() ? frameGeometry().width() - width() : o.width() - main->width();
    const int outerWidth = sizeHint().expandedTo(minimumSizeHint()).width() + frameExtra;
    return QPoint(o.left() + (o.width() - outerWidth) / 2, o.top() + below);
}

int FrmFct::run()
{
    // The factors at opening are what Cancel returns to.
    model_.ZoomSav = model_.ZoomFct;
    model_.RExtentSav = model_.RExtent;
    showFactors();
    setEnabled(true);
    adjustSize();
    move(placeOverOwner());
    return exec();
}

void FrmFct::accept()
{
    for (int i = 0; i < Rows; ++i) {
        double v = 0;
        if (parseNumber(values_[std::size_t(i)]->text().toStdString(), v))
            model_.ZoomFct[std::size_t(i)] = toSingle(v);
    }
    QDialog::accept();
}

void FrmFct::reject()
{
    model_.ZoomFct = model_.ZoomSav;
    model_.RExtent = model_.RExtentSav;
    showFactors();
    QDialog::reject();
}

} // namespace kerno

/*
 * Draws a clickable card: a rounded blue button showing a potential well with levels and nucleons
 * above a wrapped caption. Mouse input becomes the clicked() and hovered() signals. The enter,
 * leave and mouse handlers set the hover_ and pressed_ flags, which choose the card's shade in
 * paintEvent(). clicked() needs a left press and release inside the card with no leave in between.
 */
#include "mainwin/calcpicture.h"

#include "platform/windowfont.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace kerno {

CalcPicture::CalcPicture(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Image1"));
    // Mouse tracking makes mouseMoveEvent() fire without a button held, so hovered() follows every
    // move.
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
}

void CalcPicture::setCaption(const QString& caption)
{
    caption_ = caption;
    setToolTip(caption);
    setAccessibleName(caption);
    update();
}

void CalcPicture::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Insetting by 1.5 pixels keeps the 1-pixel outline inside the widget.
    const QRectF card = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);

    // the card: a blue button, lighter under the mouse, darker while pressed
    QColor top(0x3a, 0x7c, 0xc4), bottom(0x1f, 0x52, 0x8f);
    // A press takes precedence over hover.
    if (pressed_) {
        top = top.darker(115);
        bottom = bottom.darker(115);
    } else if (hover_) {
        top = top.lighter(112);
        bottom = bottom.lighter(112);
    }
    QLinearGradient g(card.topLeft(), card.bottomLeft());
    g.setColorAt(0.0, top);
    g.setColorAt(1.0, bottom);
    p.setPen(QPen(QColor(0x17, 0x3f, 0x6e), 1.0));
    p.setBrush(g);
    p.drawRoundedRect(card, 12, 12);

    // a Woods-Saxon-like well with four bound levels, in the upper part
    const qreal w = card.width(), h = card.height();
    // The well spans the middle 72% of the width and runs from 13% to 62% of the height. With a
    // card 200 pixels high at top 0, yTop is 26 and yBottom 124.
    const qreal x0 = card.left() + 0.14 * w, x1 = card.right() - 0.14 * w;
    const qreal yTop = card.top() + 0.13 * h, yBottom = card.top() + 0.62 * h;
    const qreal span = x1 - x0;
    QPainterPath well;
    well.moveTo(x0, yTop);
    well.cubicTo(x0 + 0.12 * span, yTop, x0 + 0.10 * span, yBottom, x0 + 0.26 * span, yBottom);
    well.lineTo(x0 + 0.74 * span, yBottom);
    well.cubicTo(x1 - 0.10 * span, yBottom, x1 - 0.12 * span, yTop, x1, yTop);
    p.setPen(QPen(Qt::white, 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(well);

    const QColor gold(0xff, 0xd1, 0x66);
    const qreal fractions[] = {0.88, 0.66, 0.46, 0.28};
    const qreal halfWidths[] = {0.22, 0.27, 0.31, 0.35};
    for (int i = 0; i < 4; ++i) {
        // Fractions are measured down from the rim, so level 0 is the deepest: 26 + 0.88 × 98 − 2
        // ≈ 110.2 in that example.
        const qreal y = yTop + fractions[i] * (yBottom - yTop) - 2;
        const qreal hw = halfWidths[i] * span;
        const qreal cx = (x0 + x1) / 2;
        p.setPen(QPen(gold, 2.4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(cx - hw, y), QPointF(cx + hw, y));
    }
    // nucleons on the two lowest levels
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    const qreal cx = (x0 + x1) / 2;
    const qreal y0 = yTop + fractions[0] * (yBottom - yTop) - 2;
    const qreal ya = yTop + fractions[1] * (yBottom - yTop) - 2;
    // The offsets and radius are fixed pixels and do not scale with the card.
    for (qreal dx : {-6.0, 6.0})
        p.drawEllipse(QPointF(cx + dx, y0 - 4.5), 3.2, 3.2);
    for (qreal dx : {-18.0, -6.0, 6.0, 18.0})
        p.drawEllipse(QPointF(cx + dx, ya - 4.5), 3.2, 3.2);

    // the caption
    QFont font = windowFont(12);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    // The caption box covers 70% to 94% of the height, 6 pixels in from each side.
    const QRectF textBox(card.left() + 6, card.top() + 0.70 * h, card.width() - 12, 0.24 * h);
    p.drawText(textBox, Qt::AlignCenter | Qt::TextWordWrap, caption_);
}

void CalcPicture::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        pressed_ = true;
        update();
    }
    event->accept();
}

void CalcPicture::mouseReleaseEvent(QMouseEvent* event)
{
    // Any button's release clears pressed_, but clicked() needs a left release that follows a
    // press here and lands inside the widget.
    const bool wasPressed = pressed_;
    pressed_ = false;
    update();
    event->accept();
    if (wasPressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

void CalcPicture::mouseMoveEvent(QMouseEvent* event)
{
    emit hovered();
    event->accept();
}

void CalcPicture::enterEvent(QEnterEvent*)
{
    hover_ = true;
    update();
    emit hovered();
}

void CalcPicture::leaveEvent(QEvent*)
{
    hover_ = false;
    // Leaving drops the press, so dragging out and back in before releasing does not click.
    pressed_ = false;
    update();
}

} // namespace kerno

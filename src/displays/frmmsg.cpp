/*
 * Shows a modal message window whose layout is computed by hand. MsgLine wraps the text into
 * positioned parts, which are stored in printed_ and drawn by paintEvent. One FrmMsg, created by
 * instance and deleted by a post routine, serves MsgShow. showMessage sizes the window from the
 * text and the buttons, places it, adds any buttons beyond the first for the call only, runs exec
 * and returns the 1-based number that buttonPressed set. A call made while a message is on display
 * uses a temporary second window.
 */
#include "displays/frmmsg.h"

#include "platform/windowfont.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace kerno {

namespace {

constexpr QChar CarriageReturn(13);
constexpr int DesignButtonWidth = 96;   // width of CmdMsg(0) as designed
constexpr int DesignButtonHeight = 30;
constexpr int MinLetters = 50;          // the narrowest text block, in letters "A"
constexpr int MaxLetters = 80;          // the widest one before lines wrap

/** The single message window of the program (null until first use). */
FrmMsg*& theWindow()
{
    // Kept as a pointer so that releaseWindow can delete it and reset it; an instance call after
    // that would create a new window.
    static FrmMsg* window = nullptr;
    return window;
}

void releaseWindow()
{
    delete theWindow();
    theWindow() = nullptr;
}

/** Number of characters of s from the start that fit into maxWidth, at least one,
 *  never splitting a surrogate pair. */
int fittingChars(const QFontMetricsF& fm, const QString& s, double maxWidth)
{
    // lo starts at 1, so at least one character is returned even when the first one alone is wider
    // than maxWidth.
    int lo = 1, hi = int(s.size());
    // largest n with width(left(n)) <= maxWidth; widths grow with n
    while (lo < hi) {
        // Rounding mid up keeps the loop moving when lo = mid: with lo 3 and hi 4, mid is 4, not
        // 3.
        const int mid = (lo + hi + 1) / 2;
        if (fm.horizontalAdvance(s.left(mid)) <= maxWidth)
            lo = mid;
        else
            hi = mid - 1;
    }
    int n = lo;
    // A cut between the two halves of a surrogate pair steps back one character; when the pair
    // starts the string (n is 1), both halves are taken instead, which keeps the at-least-one
    // rule.
    if (n < s.size() && n > 0 && s.at(n - 1).isHighSurrogate() && s.at(n).isLowSurrogate())
        n = n > 1 ? n - 1 : n + 1;
    return n;
}

QStyle::StandardPixmap standardPicture(int code)
{
    // Codes follow MsgShow's picture numbers; showMessage calls this only for codes 1 to 4.
    switch (code) {
    case 1: return QStyle::SP_MessageBoxQuestion;
    case 2: return QStyle::SP_MessageBoxWarning;
    case 3: return QStyle::SP_MessageBoxInformation;
    default: return QStyle::SP_MessageBoxCritical;
    }
}

} // namespace

int MsgLine(const QFontMetricsF& fm, const QString& line, double maxWidth, int x, int y,
            std::vector<MsgPrintedLine>* printed)
{
    // The line pitch is twice the width of "A", the same step showMessage uses to advance y
    // between pieces.
    const int pitch = int(std::lround(2.0 * fm.horizontalAdvance(QLatin1Char('A'))));
    int k = 0;
    auto put = [&](const QString& part) {
        if (printed)
            printed->push_back({QPoint(x, y + k * pitch), part});
        ++k;
    };
    QString rest = line;
    // Each pass emits one part and keeps the remainder, until the remainder fits whole.
    while (!rest.isEmpty() && fm.horizontalAdvance(rest) > maxWidth) {
        int cut = -1;
        // Blanks are tried from the right, so the longest fitting left part wins; i > 0 passes
        // over a blank at position 0, which would give an empty part.
        for (int i = int(rest.lastIndexOf(QLatin1Char(' '))); i > 0; i = int(rest.lastIndexOf(QLatin1Char(' '), i - 1))) {
            if (fm.horizontalAdvance(rest.left(i)) <= maxWidth) {
                cut = i;
                break;
            }
        }
        if (cut > 0) {
            put(rest.left(cut));
            // The blank at the cut is dropped, not carried to the next line.
            rest = rest.mid(cut + 1);
        } else {
            // With no usable blank, the line breaks inside the word after as many characters as
            // fit, at least one, so rest always gets shorter.
            const int n = fittingChars(fm, rest, maxWidth);
            put(rest.left(n));
            rest = rest.mid(n);
        }
    }
    // An empty line never enters the loop and is not counted, so it adds no height.
    if (!rest.isEmpty())
        put(rest);
    return k;
}

int MsgWidth(const QFontMetricsF& fm, const QString& text)
{
    double widest = 0.0;
    const QStringList pieces = (text + CarriageReturn).split(CarriageReturn);
    for (const QString& piece : pieces)
        widest = std::max(widest, fm.horizontalAdvance(piece));
    return int(std::lround(widest));
}

FrmMsg& FrmMsg::instance()
{
    if (!theWindow()) {
        theWindow() = new FrmMsg;
        // released at the start of the application's destruction, while the
        // widget machinery still exists
        qAddPostRoutine(releaseWindow);
    }
    return *theWindow();
}

// Only the first button and the four picture labels are created here, all hidden; index 0 of names
// and pictures_ stays unused, so the labels are addressed by picture code.
FrmMsg::FrmMsg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("FrmMsg"));
    setFont(windowFont(11));
    setModal(true);
    setWindowModality(Qt::ApplicationModal);

    button0_ = new QPushButton(this);
    button0_->setObjectName(QStringLiteral("CmdMsg0"));
    button0_->hide();
    connect(button0_, &QPushButton::clicked, this, [this] { buttonPressed(0); });

    static const char* const names[] = {"", "ImgDom", "ImgEsc", "ImgInf", "ImgStp"};
    for (int code = 1; code <= 4; ++code) {
        auto* label = new QLabel(this);
        label->setObjectName(QLatin1String(names[code]));
        label->hide();
        pictures_[std::size_t(code)] = label;
    }
}

int FrmMsg::textWidthLimit(const QWidget* owner) const
{
    const QFontMetricsF fm(font());
    // Example: with an "A" 8 px wide, the limit is 640 px before the screen check.
    int limit = int(std::lround(MaxLetters * fm.horizontalAdvance(QLatin1Char('A'))));
    const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        // room for the picture, the margins and a window frame
        const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
        // Besides the icon, 8 * 96 / 5 = 153 px are kept for the margins and the frame.
        const int room = screen->availableGeometry().width() - iconSize - 8 * DesignButtonWidth / 5;
        limit = std::min(limit, room);
    }
    return limit;
}

QPoint FrmMsg::placeBeside(const QSize& box, const QRect& beside, const QRect& avail)
{
    constexpr int gap = 8; // room for the window's own frame
    const int w = box.width() + gap, h = box.height() + gap;
    // The upper bound never falls below the top, so a box larger than the area is pinned to its
    // top or left instead of giving clamp an inverted range.
    auto clampY = [&](int y) { return std::clamp(y, avail.top(), std::max(avail.top(), avail.bottom() + 1 - h)); };
    auto clampX = [&](int x) { return std::clamp(x, avail.left(), std::max(avail.left(), avail.right() + 1 - w)); };
    // The sides are tried in order (right, left, below, above), and the first with room for the
    // whole box wins.
    if (beside.right() + 1 + w <= avail.right() + 1)
        return {beside.right() + 1 + gap, clampY(beside.top())};
    if (beside.left() - w >= avail.left())
        return {beside.left() - w, clampY(beside.top())};
    if (beside.bottom() + 1 + h <= avail.bottom() + 1)
        return {clampX(beside.left()), beside.bottom() + 1 + gap};
    if (beside.top() - h >= avail.top())
        return {clampX(beside.left()), beside.top() - h};
    // With no room on any side, the box goes to the corner opposite beside's centre on both axes:
    // a centre left of and above the screen centre puts the box bottom-right.
    const QPoint centre = beside.center();
    const int x = centre.x() < avail.center().x() ? avail.right() + 1 - w : avail.left();
    const int y = centre.y() < avail.center().y() ? avail.bottom() + 1 - h : avail.top();
    return {clampX(x), clampY(y)};
}

int FrmMsg::showMessage(QWidget* owner, const QString& title, const QString& text, int picture,
                        const QStringList& captions, QWidget* blocks, const QRect& beside)
{
    if (busy_) {
        // a message raised while another is on display gets a window of its own
        FrmMsg second;
        // Copying msgPos_ in and out lets the nested window start from the shared position and
        // hand its own back.
        second.msgPos_ = msgPos_;
        const int pressed = second.showMessage(owner, title, text, picture, captions, blocks, beside);
        msgPos_ = second.msgPos_;
        return pressed;
    }
    busy_ = true;
    // QPointer tells whether owner was destroyed during exec, so the focus goes back only to a
    // widget that still exists.
    const QPointer<QWidget> ownerGuard(owner);

    // a blank surface, the controls hidden
    printed_.clear();
    button0_->hide();
    for (QLabel* label : pictures_)
        if (label)
            label->hide();
    picture_ = (picture >= 1 && picture <= 4) ? picture : 0;

    QStringList buttonCaptions = captions;
    // Without captions there is a single OK button, so the window always has a button to close it.
    if (buttonCaptions.isEmpty())
        buttonCaptions << QStringLiteral("&OK");
    const int n = int(buttonCaptions.size());

    // the sizes the layout is measured in
    const QFontMetricsF fm(font());
    const double letterW = fm.horizontalAdvance(QLatin1Char('A'));
    const double letterH = fm.height();
    int bw = DesignButtonWidth;
    int bh = DesignButtonHeight;
    // button0_ measures every caption; all buttons share the widest width (plus 16) and the
    // tallest height, never below the design size.
    for (const QString& caption : buttonCaptions) {
        button0_->setText(caption);
        bw = std::max(bw, button0_->sizeHint().width() + 16);
        bh = std::max(bh, button0_->sizeHint().height());
    }
    // The margin g is a fifth of the button width: with bw 96 it is 19 px.
    const int g = int(std::lround(0.2 * bw));
    const int minWidth = int(std::lround(MinLetters * letterW));
    const int limit = std::max(minWidth, textWidthLimit(owner));
    // The text width is the widest unwrapped line, raised to 50 letters and held to the limit; the
    // limit is first raised to that minimum so that clamp gets a valid range.
    textWidth_ = std::clamp(MsgWidth(fm, text), minWidth, limit);

    // the widths of the text, the title and the buttons
    int pictureW = 0, pictureH = 0;
    if (picture_) {
        const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
        QLabel* label = pictures_[std::size_t(picture_)];
        const QIcon icon = style()->standardIcon(standardPicture(picture_), nullptr, this);
        label->setPixmap(icon.pixmap(QSize(iconSize, iconSize), devicePixelRatioF()));
        label->resize(iconSize, iconSize);
        pictureW = iconSize;
        pictureH = iconSize;
    }
    // The window is as wide as the wider of text-plus-picture and the button row, which has n
    // buttons with a margin g before, between and after them.
    const int contentW = textWidth_ + 2 * g + (picture_ ? pictureW + g : 0);
    const int buttonsW = n * bw + (n + 1) * g;
    const int innerW = std::max(contentW, buttonsW);
    const int bandH = bh + 2 * g;

    // a pass that only measures the text
    const QStringList pieces = text.split(CarriageReturn);
    int lines = 0;
    for (const QString& piece : pieces)
        lines += MsgLine(fm, piece, textWidth_, 0, 0, nullptr);
    // The height counts (lines - 0.5) steps of two letter heights: 3 lines at a letter height of
    // 16 give 2.5 * 32 = 80 px.
    const int textBlockH = lines > 0 ? int(std::lround((lines - 0.5) * 2.0 * letterH)) : 0;

    // caption and size
    setWindowTitle(title);
    const int contentH = std::max(textBlockH, pictureH);
    setFixedSize(innerW, g + contentH + bandH);

    // position: beside the window it must not cover, else where the user
    // left it, else over the owner's centre
    QPoint topLeft;
    if (!beside.isEmpty()) {
        // The screen under beside's centre supplies the free area; failing that, the owner's
        // screen or the primary one does.
        const QScreen* at = QGuiApplication::screenAt(beside.center());
        if (!at)
            at = owner ? owner->screen() : QGuiApplication::primaryScreen();
        topLeft = at ? placeBeside(size(), beside, at->availableGeometry()) : beside.topRight();
    } else if (msgPos_) {
        topLeft = *msgPos_;
    } else {
        QPoint centre;
        if (owner && owner->window()->isVisible())
            centre = owner->window()->frameGeometry().center();
        else if (const QScreen* screen = QGuiApplication::primaryScreen())
            centre = screen->availableGeometry().center();
        topLeft = centre - QPoint(width() / 2, height() / 2);
    }
    const QScreen* screen = QGuiApplication::screenAt(topLeft + QPoint(width() / 2, height() / 2));
    if (!screen)
        screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        // never lose the window (or its buttons) off the screen
        const QRect avail = screen->availableGeometry();
        // The max keeps clamp's range valid when the window is larger than the free area, pinning
        // the window to the left or top.
        topLeft.setX(std::clamp(topLeft.x(), avail.left(), std::max(avail.left(), avail.right() - width())));
        topLeft.setY(std::clamp(topLeft.y(), avail.top(), std::max(avail.top(), avail.bottom() - height())));
    }
    move(topLeft);

    // the picture at the left of the text
    if (picture_) {
        pictures_[std::size_t(picture_)]->move(g, g);
        pictures_[std::size_t(picture_)]->show();
    }

    // buttons, left to right, 1.2 bw apart, the row ending at the right margin
    std::vector<QPushButton*> buttons{button0_};
    // Buttons after the first exist for this call only and are deleted after exec; each lambda
    // captures its i, so the button reports i + 1.
    for (int i = 1; i < n; ++i) {
        auto* b = new QPushButton(this);
        b->setObjectName(QStringLiteral("CmdMsg%1").arg(i));
        connect(b, &QPushButton::clicked, this, [this, i] { buttonPressed(i); });
        extraButtons_.push_back(b);
        buttons.push_back(b);
    }
    // The buttons sit 1.2 bw apart, that is bw plus g, so the row ends g before the right edge
    // whatever the window's width.
    const int rowLeft = innerW - buttonsW + g;
    const int rowTop = g + contentH + g;
    for (int i = 0; i < n; ++i) {
        QPushButton* b = buttons[std::size_t(i)];
        b->setText(buttonCaptions[i]);
        b->setGeometry(rowLeft + int(std::lround(1.2 * bw * i)), rowTop, bw, bh);
        // Only the first button is the default, so Enter presses button 1.
        b->setAutoDefault(i == 0);
        b->setDefault(i == 0);
        b->show();
    }

    // the pass that draws the text
    const int textX = g + (picture_ ? pictureW + g : 0);
    int y = g;
    const int pitch = int(std::lround(2.0 * letterW));
    // Same wrapping as the measuring pass, but now each part is recorded in printed_ for
    // paintEvent, and y advances by the parts of each piece.
    for (const QString& piece : pieces)
        y += pitch * MsgLine(fm, piece, textWidth_, textX, y, &printed_);
    update();

    // modal display over the owner
    msgBtn_ = 1;
    setWindowModality(blocks ? Qt::WindowModal : Qt::ApplicationModal);
    QWidget* parentWindow = blocks ? blocks->window() : (owner ? owner->window() : nullptr);
    // The native window is created before exec so that its transient parent can be set to the
    // owner's or the blocked window.
    if (parentWindow && parentWindow->windowHandle()) {
        create();
        if (QWindow* handle = windowHandle())
            handle->setTransientParent(parentWindow->windowHandle());
    }
    button0_->setFocus();
    exec();
    // a window placed by its neighbour does not move the others
    if (beside.isEmpty())
        msgPos_ = pos();
    // Removing the extra buttons leaves only button0_ and the labels for the next message.
    for (QPushButton* b : extraButtons_)
        delete b;
    extraButtons_.clear();
    if (QWindow* handle = windowHandle())
        handle->setTransientParent(nullptr);
    if (ownerGuard) {
        ownerGuard->window()->activateWindow();
        ownerGuard->setFocus(Qt::OtherFocusReason);
    }
    // busy_ is cleared only after the cleanup, so a message raised during exec takes the nested
    // path.
    busy_ = false;
    return msgBtn_;
}

void FrmMsg::buttonPressed(int index)
{
    // Button index 0 becomes 1, the numbering that MsgShow returns.
    msgBtn_ = index + 1;
    accept();
}

void FrmMsg::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    const QFontMetricsF fm(font());
    for (const MsgPrintedLine& line : printed_)
        painter.drawText(QPointF(line.pos.x(), line.pos.y() + fm.ascent()), line.text);
}

int MsgShow(QWidget* owner, const QString& title, const QString& text, int picture, const QStringList& captions)
{
    // Passes neither blocks nor beside, so the window is modal to the whole application and goes
    // to the saved position or over the owner.
    return FrmMsg::instance().showMessage(owner, title, text, picture, captions);
}

} // namespace kerno

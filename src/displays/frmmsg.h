// The program's own message box: a title, a wrapped multi-line text, an
// optional picture and buttons whose captions the caller gives, so that the
// same window serves both languages.
#pragma once

#include <QDialog>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

class QFontMetricsF;
class QLabel;
class QPushButton;

namespace kerno {

/** \brief Shows the message window modally over owner and returns the 1-based
 *  number of the button pressed.
 *
 * text: lines separated by a carriage return (code 13), wrapped to the width
 * of the window; picture: 1 question, 2 exclamation, 3 information, 4 stop,
 * any other value none; captions: one per button, "&" marks the access key.
 * Closing the window without a button (Escape, the title bar) counts as
 * button 1. The window comes back where the user last left it, and the focus
 * returns to owner. */
int MsgShow(QWidget* owner, const QString& title, const QString& text, int picture, const QStringList& captions);

/** One line printed by MsgLine: its top-left corner and its text. */
struct MsgPrintedLine {
    QPoint pos;
    QString text;
};

/** \brief Wraps one line of text to maxWidth: at the last blank whose left
 *  part still fits, or, where no blank serves, after as many characters as
 *  fit (at least one). With printed given, each part is added to it at x and
 *  y + k * pitch (pitch = twice the width of "A"). Returns the number of parts;
 *  an empty remainder is neither printed nor counted. */
int MsgLine(const QFontMetricsF& metrics, const QString& line, double maxWidth, int x, int y,
            std::vector<MsgPrintedLine>* printed);

/** \brief Width of the widest of the lines of text (separated by carriage
 *  returns), rounded to an integer. */
int MsgWidth(const QFontMetricsF& metrics, const QString& text);

/** \brief The single message window of the program (see MsgShow). */
class FrmMsg : public QDialog {
    Q_OBJECT
public:
    /** The one instance, created on first use and released when the
     *  application ends. */
    static FrmMsg& instance();

    /** See MsgShow. With blocks given, the window is modal to that window
     *  (and its parents) only, instead of to the whole program: the windows
     *  beside it stay usable, as a display that its question belongs to.
     *  With beside given (a window's frame, global coordinates), the window
     *  goes next to that rectangle, never over it where the screen has room,
     *  instead of where the user last left it. */
    int showMessage(QWidget* owner, const QString& title, const QString& text, int picture,
                    const QStringList& captions, QWidget* blocks = nullptr, const QRect& beside = QRect());

    /** \brief Where a window of size box goes next to the rectangle beside
     *  on a screen whose free area is avail: to its right, else its left,
     *  below, above, each level with beside's near corner; where none has
     *  room, in the corner of the screen farthest from beside's centre. */
    static QPoint placeBeside(const QSize& box, const QRect& beside, const QRect& avail);

    /** Where the window was when it last closed (MsgPos); empty until then. */
    std::optional<QPoint> msgPos() const { return msgPos_; }
    /** The lines of the message on display, with their places. */
    const std::vector<MsgPrintedLine>& printedLines() const { return printed_; }
    /** The picture code on display (0 when none). */
    int pictureShown() const { return picture_; }
    /** Width available to one line of text in the current message (Wt). */
    int textWidth() const { return textWidth_; }
    /** Widest text a message may have before it wraps, in pixels: eighty
     *  letters "A", and never more than the screen leaves room for. */
    int textWidthLimit(const QWidget* owner) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    explicit FrmMsg(QWidget* parent = nullptr);

    void buttonPressed(int index);

    QPushButton* button0_ = nullptr;          // CmdMsg(0), kept between calls
    std::vector<QPushButton*> extraButtons_;  // CmdMsg(1..n-1), only during a call
    std::array<QLabel*, 5> pictures_{};       // ImgDom, ImgEsc, ImgInf, ImgStp by code 1..4
    std::vector<MsgPrintedLine> printed_;
    std::optional<QPoint> msgPos_;            // MsgPos
    int msgBtn_ = 1;                          // MsgBtn
    int picture_ = 0;
    int textWidth_ = 0;
    bool busy_ = false;
};

} // namespace kerno

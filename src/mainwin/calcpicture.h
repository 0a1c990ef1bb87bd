// Image1 of the main window: the picture that starts a calculation when it
// is clicked.
#pragma once

#include <QWidget>

namespace kerno {

/** \brief The calculate picture: a button-like card showing a potential well
 *  with its bound levels and the caption of the Calculate command. Emits
 *  clicked() on a left-button release inside it, hovered() while the mouse
 *  moves over it. */
class CalcPicture : public QWidget {
    Q_OBJECT
public:
    explicit CalcPicture(QWidget* parent = nullptr);

    /** Caption under the picture (the Calculate command's caption, without
     *  the access-key mark). */
    void setCaption(const QString& caption);
    QString caption() const { return caption_; }

signals:
    void clicked();
    void hovered();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QString caption_;
    bool hover_ = false;
    bool pressed_ = false;
};

} // namespace kerno

// Answers the next modal windows of a test: looks at each one, then presses
// its first button (or lets the test's own callback close it).
#pragma once

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <functional>

namespace kerno::test {

class ModalClick : public QObject {
public:
    /** inspect sees each modal window; when it returns false the first
     *  visible button (leftmost) is pressed, when true it closed the window. */
    explicit ModalClick(std::function<bool(QWidget*)> inspect = {}) : inspect_(std::move(inspect))
    {
        timer_.setInterval(5);
        connect(&timer_, &QTimer::timeout, this, [this] { poll(); });
        timer_.start();
    }

    int handled() const { return handled_; }

private:
    void poll()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || modal == last_)
            return;
        last_ = modal;
        ++handled_;
        const bool done = inspect_ ? inspect_(modal) : false;
        if (!done) {
            QList<QPushButton*> buttons;
            for (QPushButton* b : modal->findChildren<QPushButton*>())
                if (b->isVisible())
                    buttons.push_back(b);
            std::sort(buttons.begin(), buttons.end(),
                      [](const QPushButton* a, const QPushButton* b) { return a->x() < b->x(); });
            if (!buttons.isEmpty())
                buttons.front()->click();
            else
                modal->close();
        }
        // a window object may come back for the next message
        QTimer::singleShot(0, this, [this] { last_ = nullptr; });
    }

    QTimer timer_;
    std::function<bool(QWidget*)> inspect_;
    QPointer<QWidget> last_;
    int handled_ = 0;
};

} // namespace kerno::test

// Drives a modal window from a test: waits until a modal widget is active,
// lets the test look at it, then presses one of its buttons.
#pragma once

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <functional>

namespace kerno::test {

/** \brief Presses button `press` (1-based, in the order of the window's
 *  push buttons by object name) of the next modal window that appears, after
 *  calling inspect on it. Counts the windows it has handled. */
class ModalDriver : public QObject {
public:
    explicit ModalDriver(int press = 1, std::function<void(QWidget*)> inspect = {})
        : press_(press), inspect_(std::move(inspect))
    {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] { poll(); });
        timer_.start();
    }

    int handled() const { return handled_; }
    QString lastTitle() const { return lastTitle_; }
    QStringList lastButtons() const { return lastButtons_; }
    void setPress(int press) { press_ = press; }

private:
    void poll()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || modal == lastHandled_)
            return;
        lastHandled_ = modal;
        ++handled_;
        lastTitle_ = modal->windowTitle();
        QList<QPushButton*> buttons;
        for (QPushButton* b : modal->findChildren<QPushButton*>())
            if (b->isVisible())
                buttons.push_back(b);
        std::sort(buttons.begin(), buttons.end(),
                  [](const QPushButton* a, const QPushButton* b) { return a->x() < b->x(); });
        lastButtons_.clear();
        for (QPushButton* b : buttons)
            lastButtons_ << b->text();
        if (inspect_)
            inspect_(modal);
        if (press_ >= 1 && press_ <= buttons.size())
            buttons[press_ - 1]->click();
        else
            modal->close();
        // the same window object comes back for the next message
        QTimer::singleShot(0, this, [this] { lastHandled_ = nullptr; });
    }

    QTimer timer_;
    int press_;
    std::function<void(QWidget*)> inspect_;
    QWidget* lastHandled_ = nullptr;
    int handled_ = 0;
    QString lastTitle_;
    QStringList lastButtons_;
};

} // namespace kerno::test

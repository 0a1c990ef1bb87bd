// Drives the modal windows of a test: waits until a modal widget is active,
// lets the test look at it, then presses one of its buttons.
#pragma once

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <type_traits>
#include <vector>

namespace kerno::test {

/** \brief Presses button `press` (1-based, counted from the left among the
 *  visible push buttons) of every modal window that appears while it lives,
 *  after calling inspect on it; an inspect that returns true has closed the
 *  window itself. A press outside the buttons closes the window. */
class ModalDriver : public QObject {
public:
    explicit ModalDriver(int press = 1) : ModalDriver(press, [](QWidget*) { return false; }) {}

    template <typename Inspect>
    ModalDriver(int press, Inspect inspect) : press_(press)
    {
        if constexpr (std::is_same_v<std::invoke_result_t<Inspect, QWidget*>, bool>)
            inspect_ = std::move(inspect);
        else
            inspect_ = [f = std::move(inspect)](QWidget* w) mutable { f(w); return false; };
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
        const bool closed = inspect_(modal);
        if (!closed) {
            // pressed after this poll returns: a button whose answer opens
            // another modal window (a refusal from inside a dialog) runs that
            // window's loop outside this timer's slot, so the timer, which
            // never fires inside its own slot, answers it too
            if (press_ >= 1 && press_ <= buttons.size())
                QMetaObject::invokeMethod(buttons[press_ - 1], &QPushButton::click, Qt::QueuedConnection);
            else
                QMetaObject::invokeMethod(modal, &QWidget::close, Qt::QueuedConnection);
        }
        // the same window object comes back for the next message
        QTimer::singleShot(0, this, [this] { lastHandled_ = nullptr; });
    }

    QTimer timer_;
    int press_;
    std::function<bool(QWidget*)> inspect_;
    QPointer<QWidget> lastHandled_;
    int handled_ = 0;
    QString lastTitle_;
    QStringList lastButtons_;
};

/** \brief Acts on the modal windows that appear while it lives, in turn:
 *  step i on the i-th window seen, each step answering its window itself
 *  (pressing a button, rejecting a dialog). Windows after the last step are
 *  left alone. */
class ModalSteps : public ModalDriver {
public:
    using Step = std::function<void(QWidget*)>;
    explicit ModalSteps(std::vector<Step> steps)
        : ModalDriver(0,
                      [this](QWidget* w) {
                          if (done_ < steps_.size())
                              steps_[done_++](w);
                          return true;
                      }),
          steps_(std::move(steps))
    {
    }
    std::size_t stepsDone() const { return done_; }

private:
    std::vector<Step> steps_;
    std::size_t done_ = 0;
};

} // namespace kerno::test

// The help window: the help text of the current language, built into the
// program, in a browser with back, forward and the contents page.
#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <QWidget>

#include <cstdint>
#include <set>

class QPushButton;
class QTextBrowser;

namespace kerno {

struct Model;

/** \brief The program's own help viewer.
 *
 * The help of each language is one HTML page among the program's resources
 * (helpDocument()); every topic the program asks for by a context number
 * (10 for the contents, 220 ... 390 for the areas of the main window) is an
 * anchor "h" + number in it. The window keeps its own history of topics, so
 * that back and forward also work across a change of language: the topic in
 * view is shown again in the new language. */
class HelpFrm : public QWidget {
    Q_OBJECT

public:
    /** The context number of the contents page, opened by the Help command. */
    static constexpr int ContentsTopic = 10;

    /** A window of its own, not the main window's child: the dialogs that
     *  block the main window leave it usable, so a topic can be read while
     *  the values it explains are typed. Its owner deletes it. */
    explicit HelpFrm(const Model& model);

    /** The resource holding the help of language lang (1 Italian, 2 English). */
    static QString helpDocument(std::int16_t lang);
    /** The anchor of a context number ("h220" for 220). */
    static QString anchorOf(int context);

    /** Whether the help of the language in view has the topic. */
    bool hasTopic(int context) const;
    /** Shows the topic of a context number and raises the window; false (and
     *  nothing shown) when the help has no such topic. */
    bool showTopic(int context);

    /** The anchor in view ("h10", "shape5", ...). */
    QString currentAnchor() const;
    /** The language of the document in view (0 before the first topic). */
    std::int16_t shownLanguage() const { return shownLang_; }

    bool canGoBack() const { return index_ > 0; }
    bool canGoForward() const { return index_ + 1 < history_.size(); }

    QTextBrowser* browser() const { return browser_; }
    QPushButton* backButton() const { return back_; }
    QPushButton* forwardButton() const { return forward_; }
    QPushButton* contentsButton() const { return contents_; }

public slots:
    /** Captions and document of the language in force (model.Lang); the
     *  topic in view stays in view. */
    void applyTexts();
    void goBack();
    void goForward();
    void goContents();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void linkActivated(const QUrl& url);
    /** Shows anchor in the document of the current language; record: add it
     *  to the history (dropping the topics ahead of the one in view). */
    void go(const QString& anchor, bool record);
    void scrollTo(const QString& anchor);
    void loadLanguage();
    void updateButtons();

    const Model& model_;
    QTextBrowser* browser_ = nullptr;
    QPushButton* back_ = nullptr;
    QPushButton* forward_ = nullptr;
    QPushButton* contents_ = nullptr;

    std::int16_t shownLang_ = 0;
    std::set<QString> anchors_;
    QStringList history_;
    qsizetype index_ = -1;
};

} // namespace kerno

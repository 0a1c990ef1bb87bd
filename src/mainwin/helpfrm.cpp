/*
 * Shows the help page of the model's language in a QTextBrowser and keeps its own history of
 * anchor names. loadLanguage loads a page lazily and caches its anchor set, which the other
 * methods use to check topics. Every move goes through go, which records the anchor when asked,
 * scrolls to it twice (now and after layout) and refreshes the back and forward buttons. Link
 * clicks and the back and forward keys are taken from the browser so that they pass through go. A
 * change of language reloads the page and shows the same anchor again without recording it.
 */
#include "mainwin/helpfrm.h"

#include "model/model.h"
#include "model/texts.h"

#include <QDesktopServices>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScrollBar>
#include <QPushButton>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>

namespace kerno {

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

// Any language other than English is read as Italian, so only two documents are ever loaded, and
// shownLang_ is one of those two once it is set.
std::int16_t languageOf(const Model& model)
{
    return model.Lang == Language::English ? Language::English : Language::Italian;
}

/** Every anchor name of a document. An empty <a name> before a heading
 *  lends its name to the heading's first characters. */
std::set<QString> anchorsOf(const QTextDocument* doc)
{
    // A set, so a name that appears in several fragments counts once; hasTopic and showTopic
    // search the result.
    std::set<QString> names;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().isValid())
                for (const QString& n : it.fragment().charFormat().anchorNames())
                    names.insert(n);
    return names;
}

} // namespace

// The window is built hidden and empty: applyTexts sets only the captions, because shownLang_ is
// still 0, and no document is loaded until the first topic is asked for.
HelpFrm::HelpFrm(const Model& model)
    : QWidget(nullptr, Qt::Window), model_(model)
{
    setObjectName(QStringLiteral("HelpFrm"));

    back_ = new QPushButton(this);
    back_->setObjectName(QStringLiteral("cmdHlpBack"));
    forward_ = new QPushButton(this);
    forward_->setObjectName(QStringLiteral("cmdHlpForward"));
    contents_ = new QPushButton(this);
    contents_->setObjectName(QStringLiteral("cmdHlpContents"));
    for (QPushButton* b : {back_, forward_, contents_})
        b->setAutoDefault(false);
    connect(back_, &QPushButton::clicked, this, &HelpFrm::goBack);
    connect(forward_, &QPushButton::clicked, this, &HelpFrm::goForward);
    connect(contents_, &QPushButton::clicked, this, &HelpFrm::goContents);

    browser_ = new QTextBrowser(this);
    browser_->setObjectName(QStringLiteral("txtHelp"));
    // Links are followed here, so that the window's own history sees every step.
    browser_->setOpenLinks(false);
    connect(browser_, &QTextBrowser::anchorClicked, this, &HelpFrm::linkActivated);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(back_);
    buttons->addWidget(forward_);
    buttons->addWidget(contents_);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(browser_, 1);

    // The browser would take the back and forward keys for its own history.
    browser_->installEventFilter(this);

    resize(780, 640);
    applyTexts();
    // With index_ at -1, both history buttons start disabled.
    updateButtons();
}

QString HelpFrm::helpDocument(std::int16_t lang)
{
    return lang == Language::English ? QStringLiteral(":/help/kerno_En") : QStringLiteral(":/help/kerno_It");
}

QString HelpFrm::anchorOf(int context)
{
    return QStringLiteral("h%1").arg(context);
}

bool HelpFrm::hasTopic(int context) const
{
    // When the page in view is already in the current language, the cached anchors answer.
    // Otherwise the resource is parsed into a throwaway document, which leaves the browser and its
    // history alone. A resource that cannot be read means there is no topic.
    if (shownLang_ == languageOf(model_))
        return anchors_.count(anchorOf(context)) > 0;
    // the language in force, not yet loaded into the browser
    QTextDocument doc;
    QFile file(helpDocument(languageOf(model_)));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    doc.setHtml(QString::fromUtf8(file.readAll()));
    return anchorsOf(&doc).count(anchorOf(context)) > 0;
}

bool HelpFrm::showTopic(int context)
{
    // Loading first makes anchors_ those of the current language, so an unknown topic is refused
    // before the window is shown.
    loadLanguage();
    const QString anchor = anchorOf(context);
    if (anchors_.count(anchor) == 0)
        return false;
    show();
    raise();
    activateWindow();
    go(anchor, true);
    return true;
}

QString HelpFrm::currentAnchor() const
{
    // Empty until the first topic, while index_ is -1.
    return index_ >= 0 && index_ < history_.size() ? history_[index_] : QString();
}

void HelpFrm::applyTexts()
{
    const std::int16_t lang = languageOf(model_);
    setWindowTitle(qs(text(Txt::HelpTitle, lang)));
    back_->setText(qs(text(Txt::HelpBack, lang)));
    forward_->setText(qs(text(Txt::HelpForward, lang)));
    contents_->setText(qs(text(Txt::HelpContents, lang)));
    // A document already in view follows the language, at the same topic.
    if (shownLang_ != 0 && shownLang_ != lang) {
        loadLanguage();
        // The history holds only anchor names, so the same entry is shown in the new page without
        // being recorded a second time.
        const QString anchor = currentAnchor();
        if (!anchor.isEmpty())
            go(anchor, false);
    }
}

bool HelpFrm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == browser_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Consuming the key keeps the browser's own history out of the way; loadLanguage clears
        // that history at each load.
        if (key->matches(QKeySequence::Back)) {
            goBack();
            return true;
        }
        if (key->matches(QKeySequence::Forward)) {
            goForward();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void HelpFrm::goBack()
{
    if (!canGoBack())
        return;
    // The index moves first, so go sees the target as the current anchor and leaves the history as
    // it is.
    --index_;
    go(history_[index_], false);
}

void HelpFrm::goForward()
{
    if (!canGoForward())
        return;
    ++index_;
    go(history_[index_], false);
}

void HelpFrm::goContents()
{
    go(anchorOf(ContentsTopic), true);
}

void HelpFrm::linkActivated(const QUrl& url)
{
    const QString scheme = url.scheme();
    // Web and mail links are opened outside the program. Any other link is followed only through
    // its fragment, and a link without a fragment does nothing.
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto")) {
        QDesktopServices::openUrl(url);
        return;
    }
    if (url.hasFragment())
        go(url.fragment(), true);
}

void HelpFrm::go(const QString& anchor, bool record)
{
    loadLanguage();
    // A topic equal to the one in view is not added twice. Otherwise the entries ahead are
    // dropped: history h10, h220, h230 at index 1, followed by h300, gives h10, h220, h300 at
    // index 2.
    if (record && currentAnchor() != anchor) {
        history_.erase(history_.begin() + (index_ + 1), history_.end());
        history_.push_back(anchor);
        index_ = history_.size() - 1;
    }
    scrollTo(anchor);
    // Once more after the pending layout: a window shown just now may still
    // change its width, and with it the place of the anchor.
    QTimer::singleShot(0, this, [this, anchor] {
        // Skipped if another topic has been shown in the meantime.
        if (currentAnchor() == anchor)
            scrollTo(anchor);
    });
    updateButtons();
}

void HelpFrm::scrollTo(const QString& anchor)
{
    // The contents are the top of the page, above the margin of its heading.
    if (anchor == anchorOf(ContentsTopic))
        browser_->verticalScrollBar()->setValue(0);
    else
        browser_->scrollToAnchor(anchor);
}

void HelpFrm::loadLanguage()
{
    const std::int16_t lang = languageOf(model_);
    if (shownLang_ == lang)
        return;
    // The resource path gets the qrc scheme, giving qrc:/help/kerno_En for English. The browser's
    // history is cleared because navigation runs through history_, and the anchor set is rebuilt
    // for the new page.
    browser_->setSource(QUrl(QLatin1String("qrc") + helpDocument(lang)), QTextDocument::HtmlResource);
    browser_->clearHistory();
    anchors_ = anchorsOf(browser_->document());
    shownLang_ = lang;
}

void HelpFrm::updateButtons()
{
    back_->setEnabled(canGoBack());
    forward_->setEnabled(canGoForward());
}

} // namespace kerno

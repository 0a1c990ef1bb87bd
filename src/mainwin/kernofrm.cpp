#include "mainwin/kernofrm.h"

#include "displays/frmmsg.h"
#include "mainwin/boundgrid.h"
#include "mainwin/calcpicture.h"
#include "mainwin/correlationdialog.h"
#include "mainwin/figurecommands.h"
#include "mainwin/frmfct.h"
#include "mainwin/helpfrm.h"
#include "mainwin/inpfrm.h"
#include "mainwin/inputlayout.h"
#include "mainwin/modeldisplay.h"
#include "mainwin/searchdisplay.h"
#include "mainwin/tilesheet.h"
#include "platform/windowfont.h"
#include "model/commands.h"
#include "model/model.h"
#include "model/numconv.h"
#include "model/sweeptexts.h"
#include "model/texts.h"
#include "solver/boundsearch.h"
#include "solver/results.h"
#include "solver/solverwork.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QLibraryInfo>
#include <QMenu>
#include <QMenuBar>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollArea>
#include <QPainter>
#include <QShortcut>
#include <QTimer>
#include <QToolTip>
#include <QTranslator>

#include <algorithm>
#include <cmath>

namespace kerno {

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

/** A caption without its access-key mark ("&Calcolo" -> "Calcolo"). */
QString withoutMark(const QString& caption)
{
    QString result;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size()) {
            ++i;
        }
        result += caption[i];
    }
    return result.trimmed();
}

// Layout of the surface, in logical pixels
constexpr int CalcLeft = KernoFrm::Margin + 60;   // the calculate picture, inside the L
constexpr int CalcSize = 140;
constexpr int ModelTop = KernoFrm::Margin + 220;  // the model display under the tool bar
constexpr int ModelWidth = 400;
constexpr int ResultLeft = KernoFrm::Margin + 440;
constexpr int GridGap = 20;
constexpr int HeadingHeight = 30;
constexpr int TitleTop = KernoFrm::Margin + 40;
constexpr int TitleHeight = 24;
constexpr int GridTop = KernoFrm::Margin + 68;

struct MenuItem {
    const char* name;
    Txt caption;
};

} // namespace

KernoFrm::KernoFrm(Model& model, Results& results, SolverWork& work, QWidget* parent)
    : QMainWindow(parent), model_(model), results_(results), work_(work)
{
    setObjectName(QStringLiteral("KernoFrm"));

    // 1. the help of the start-up language
    helpFile_ = HelpFrm::helpDocument(Language::Italian);

    // 2. to 8.: the model state from its start-up values; the zoom factors,
    // tiles, nucleus, flags, shape and parameters are part of them
    model_ = Model{};
    // the zoom dialog, loaded hidden with every factor at 1.0
    frmFct_ = new FrmFct(model_, this);
    frmFct_->hide();

    // 3. the surface, the calculate picture and the two grids
    figures_ = new FigureCommands(model_, results_, work_, this);
    ownDisplay_ = new SearchDisplay(*this);
    searchDisplay_ = ownDisplay_;

    // The surface lies in a scroll area that shows scroll bars only when the
    // window is made smaller than its minimum size (a desktop without a window
    // manager, a screen smaller than the window): nothing is ever cut off.
    scroller_ = new QScrollArea(this);
    scroller_->setObjectName(QStringLiteral("KernoScroller"));
    scroller_->setFrameShape(QFrame::NoFrame);
    scroller_->setWidgetResizable(true);
    surface_ = new QWidget;
    surface_->setObjectName(QStringLiteral("KernoSurface"));
    surface_->setMouseTracking(true);
    surface_->setAttribute(Qt::WA_OpaquePaintEvent);
    surface_->installEventFilter(this);
    scroller_->setWidget(surface_);
    setCentralWidget(scroller_);

    image1_ = new CalcPicture(surface_);
    connect(image1_, &CalcPicture::clicked, this, &KernoFrm::calculateCommand);
    connect(image1_, &CalcPicture::hovered, this, [this] { setHelpContext(250); });

    for (int i = 0; i < 2; ++i) {
        grids_[std::size_t(i)] = new BoundGrid(surface_);
        grids_[std::size_t(i)]->setObjectName(QStringLiteral("flxEBound%1").arg(i));
        grids_[std::size_t(i)]->installEventFilter(this);
    }

    // 4. grids hidden until the first refresh; the window font and its letter size
    for (BoundGrid* g : grids_)
        g->hide();
    const QFont font = windowFont(11);
    surface_->setFont(font);
    for (BoundGrid* g : grids_)
        g->setFont(font);
    const QFontMetrics fm(font);
    model_.ChrW = toInt16Sat(fm.horizontalAdvance(QLatin1Char('A')));
    model_.ChrH = toInt16Sat(fm.height());

    buildMenus();
    updateMinimumSize();

    // 5. to 8.: check marks and enabled states of the start-up model
    actions_.at(QStringLiteral("GraMnuSrc"))->setChecked(false);
    actions_.at(QStringLiteral("GraMnuCol"))->setChecked(false);
    shapeActions_[std::size_t(model_.PotType)]->setChecked(true);
    model_.BarTile = {0, 15, 16, 16, 16, 12, 13, 14};
    model_.ResOK = false;
    setFigureCommandsEnabled(false);

    // 9. the message window, loaded hidden
    FrmMsg::instance();

    // the input dialog of the nucleus and the parameters: modeless, it
    // disables this window while open; what it confirms is shown at once
    inpFrm_ = new InpFrm(model_, this);
    connect(inpFrm_, &InpFrm::applied, this, [this](bool defaultsRefilled) {
        if (defaultsRefilled)
            defaultRuleRan();
        else
            KernoFrmRefresh();
    });
    connect(inpFrm_, &InpFrm::closed, this, &KernoFrm::KernoFrmRefresh);
    connect(this, &KernoFrm::languageApplied, inpFrm_, &InpFrm::applyTexts);
    connect(this, &KernoFrm::languageApplied, frmFct_, &FrmFct::applyTexts);

    // the model display: three panels, which are hot areas 1 to 3
    setModelDisplayHook([this](QPainter& painter, const QRect& area) {
        const ModelDisplayAreas panels = drawModelDisplay(painter, model_, area);
        for (int n = 1; n <= 3; ++n)
            setHotArea(n, panels.hotArea(n));
    });

    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, [this] { showHelp(helpContext_); });

    resize(1040, 720);

    // 10. the texts of the start-up language
    model_.LangShown = 0;
    model_.Lang = Language::Italian;
    applyTexts();
}

KernoFrm::~KernoFrm() = default;

// ---------------------------------------------------------------- menus

void KernoFrm::buildMenus()
{
    QMenuBar* bar = menuBar();
    auto remember = [this](QAction* a, const char* name) {
        a->setObjectName(QLatin1String(name));
        actions_[QLatin1String(name)] = a;
        return a;
    };

    connect(remember(bar->addAction(QString()), "NucMnu"), &QAction::triggered, this, &KernoFrm::nucleusCommand);

    potMnu_ = new QMenu(this);
    potMnu_->setObjectName(QStringLiteral("PotMnu"));
    remember(bar->addMenu(potMnu_), "PotMnu");
    const char* const shapeNames[] = {"", "PotMnuImp", "PotMnuBuc", "PotMnuOsc", "PotMnuTrn", "PotMnuSxn"};
    for (int s = 1; s <= 5; ++s) {
        QAction* a = remember(potMnu_->addAction(QString()), shapeNames[s]);
        a->setCheckable(true);
        shapeActions_[std::size_t(s)] = a;
        connect(a, &QAction::triggered, this, [this, s] { shapeCommand(s); });
    }

    connect(remember(bar->addAction(QString()), "ParMnu"), &QAction::triggered, this, &KernoFrm::parametersCommand);

    graMnu_ = new QMenu(this);
    graMnu_->setObjectName(QStringLiteral("GraMnu"));
    remember(bar->addMenu(graMnu_), "GraMnu");
    QAction* src = remember(graMnu_->addAction(QString()), "GraMnuSrc");
    src->setCheckable(true);
    connect(src, &QAction::triggered, this, &KernoFrm::searchDisplayCommand);
    connect(remember(graMnu_->addAction(QString()), "GraMnuLev"), &QAction::triggered, this, &KernoFrm::levelsCommand);
    connect(remember(graMnu_->addAction(QString()), "GraMnuWav"), &QAction::triggered, this, &KernoFrm::wavesCommand);
    connect(remember(graMnu_->addAction(QString()), "GraMnuDen"), &QAction::triggered, this, &KernoFrm::densityCommand);
    QAction* cor = remember(graMnu_->addAction(QString()), "GraMnuCor");
    connect(cor, &QAction::triggered, this, &KernoFrm::correlationCommand);
    connect(cor, &QAction::hovered, this, [this] { setHelpContext(CorrelationHelpContext); });
    remember(graMnu_->addSeparator(), "GraMnuSep");
    QAction* col = remember(graMnu_->addAction(QString()), "GraMnuCol");
    col->setCheckable(true);
    connect(col, &QAction::triggered, this, &KernoFrm::colourCommand);
    connect(remember(graMnu_->addAction(QString()), "GraMnuIng"), &QAction::triggered, this, &KernoFrm::zoomCommand);

    connect(remember(bar->addAction(QString()), "CalMnu"), &QAction::triggered, this, &KernoFrm::calculateCommand);

    hlpMnu_ = new QMenu(this);
    hlpMnu_->setObjectName(QStringLiteral("HlpMnu"));
    remember(bar->addMenu(hlpMnu_), "HlpMnu");
    connect(remember(hlpMnu_->addAction(QString()), "HlpMnuInf"), &QAction::triggered, this, &KernoFrm::aboutCommand);
    connect(remember(hlpMnu_->addAction(QString()), "HlpMnuGui"), &QAction::triggered, this, &KernoFrm::helpCommand);
    remember(hlpMnu_->addSeparator(), "HlpMnuSep");
    QAction* ita = remember(hlpMnu_->addAction(QString()), "HlpMnuIta");
    QAction* eng = remember(hlpMnu_->addAction(QString()), "HlpMnuEng");
    ita->setCheckable(true);
    eng->setCheckable(true);
    ita->setChecked(true);
    connect(ita, &QAction::triggered, this, [this] { languageCommand(Language::Italian); });
    connect(eng, &QAction::triggered, this, [this] { languageCommand(Language::English); });
}

QAction* KernoFrm::menuAction(const QString& name) const
{
    const auto it = actions_.find(name);
    return it == actions_.end() ? nullptr : it->second;
}

void KernoFrm::setFigureCommandsEnabled(bool enabled)
{
    for (const char* name : {"GraMnuLev", "GraMnuWav", "GraMnuDen", "GraMnuCor"})
        actions_.at(QLatin1String(name))->setEnabled(enabled);
}

// ---------------------------------------------------------------- texts

void KernoFrm::applyTexts()
{
    if (!applyLanguage(model_)) // CapTxt, PotTitle and LangShown; nothing when the language is shown already
        return;
    const std::int16_t lang = model_.Lang;

    setWindowTitle(qs(text(Txt::WindowTitle, lang)));
    static const MenuItem items[] = {
        {"NucMnu", Txt::NucMnu},       {"PotMnu", Txt::PotMnu},       {"PotMnuImp", Txt::PotMnuImp},
        {"PotMnuBuc", Txt::PotMnuBuc}, {"PotMnuOsc", Txt::PotMnuOsc}, {"PotMnuTrn", Txt::PotMnuTrn},
        {"PotMnuSxn", Txt::PotMnuSxn}, {"ParMnu", Txt::ParMnu},       {"GraMnu", Txt::GraMnu},
        {"GraMnuSrc", Txt::GraMnuSrc}, {"GraMnuLev", Txt::GraMnuLev}, {"GraMnuWav", Txt::GraMnuWav},
        {"GraMnuDen", Txt::GraMnuDen}, {"GraMnuCol", Txt::GraMnuCol}, {"GraMnuIng", Txt::GraMnuIng},
        {"CalMnu", Txt::CalMnu},       {"HlpMnu", Txt::HlpMnu},       {"HlpMnuInf", Txt::HlpMnuInf},
        {"HlpMnuGui", Txt::HlpMnuGui}, {"HlpMnuIta", Txt::HlpMnuIta}, {"HlpMnuEng", Txt::HlpMnuEng},
    };
    for (const MenuItem& item : items)
        actions_.at(QLatin1String(item.name))->setText(qs(text(item.caption, lang)));
    potMnu_->setTitle(actions_.at(QStringLiteral("PotMnu"))->text());
    graMnu_->setTitle(actions_.at(QStringLiteral("GraMnu"))->text());
    hlpMnu_->setTitle(actions_.at(QStringLiteral("HlpMnu"))->text());
    actions_.at(QStringLiteral("GraMnuCor"))->setText(qs(swText(SwTxt::Menu, lang)));
    if (correlationDialog_)
        correlationDialog_->applyTexts();

    image1_->setCaption(withoutMark(qs(text(Txt::CalMnu, lang))));

    helpFile_ = HelpFrm::helpDocument(lang);

    actions_.at(QStringLiteral("HlpMnuIta"))->setChecked(lang == Language::Italian);
    actions_.at(QStringLiteral("HlpMnuEng"))->setChecked(lang == Language::English);

    installQtTranslations();
    updateMinimumSize();
    emit languageApplied();
    KernoFrmRefresh();
}

void KernoFrm::installQtTranslations()
{
    // Qt's own dialogs and standard buttons speak the language too
    const bool italian = model_.Lang == Language::Italian;
    if (italian && !qtTranslatorInstalled_) {
        if (!qtTranslator_)
            qtTranslator_ = new QTranslator(this);
        if (qtTranslator_->isEmpty())
            (void)qtTranslator_->load(QStringLiteral("qtbase_it"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
        if (!qtTranslator_->isEmpty())
            qtTranslatorInstalled_ = QCoreApplication::installTranslator(qtTranslator_);
    } else if (!italian && qtTranslatorInstalled_) {
        QCoreApplication::removeTranslator(qtTranslator_);
        qtTranslatorInstalled_ = false;
    }
}

void KernoFrm::languageCommand(int lang)
{
    if (lang != Language::Italian && lang != Language::English)
        return;
    model_.Lang = std::int16_t(lang);
    if (model_.LangShown != model_.Lang)
        applyTexts();
    // the check marks show the language in force, whatever the click did to them
    actions_.at(QStringLiteral("HlpMnuIta"))->setChecked(model_.LangShown == Language::Italian);
    actions_.at(QStringLiteral("HlpMnuEng"))->setChecked(model_.LangShown == Language::English);
}

// ---------------------------------------------------------------- commands

void KernoFrm::PotMnuUnChk()
{
    for (int s = 1; s <= 5; ++s)
        shapeActions_[std::size_t(s)]->setChecked(false);
    model_.PotTypeOld = model_.PotType;
}

void KernoFrm::shapeCommand(int shape)
{
    if (calculating_) {
        // the model stays as the search uses it; the items show it again
        for (int s = 1; s <= 5; ++s)
            shapeActions_[std::size_t(s)]->setChecked(s == model_.PotType);
        return;
    }
    if (shape < 1 || shape > 5)
        return;
    PotMnuUnChk();
    shapeActions_[std::size_t(shape)]->setChecked(true);
    if (selectShape(model_, std::int16_t(shape)))
        defaultRuleRan();
}

void KernoFrm::defaultRuleRan()
{
    setFigureCommandsEnabled(false);
    KernoFrmRefresh();
}

void KernoFrm::nucleusCommand()
{
    if (calculating_)
        return;
    inpFrm_->open(nucleusLayout(model_));
}

void KernoFrm::parametersCommand()
{
    if (calculating_)
        return;
    inpFrm_->open(parameterLayout(model_));
}

void KernoFrm::zoomCommand()
{
    if (calculating_)
        return;
    frmFct_->run();
}

void KernoFrm::levelsCommand()
{
    if (!calculating_)
        figures_->open(FigureKind::Levels);
}

void KernoFrm::wavesCommand()
{
    if (!calculating_)
        figures_->open(FigureKind::Waves);
}

void KernoFrm::densityCommand()
{
    if (!calculating_)
        figures_->open(FigureKind::Density);
}

void KernoFrm::correlationCommand()
{
    if (calculating_ || !model_.ResOK)
        return;
    if (!correlationDialog_)
        correlationDialog_ = new CorrelationDialog(model_, this);
    if (const std::optional<SweepSettings> settings = correlationDialog_->run())
        figures_->openCorrelation(*settings);
}

void KernoFrm::searchDisplayCommand()
{
    // the action has toggled its check mark already; during a calculation
    // the display is left as the search runs it (its own Exit ends it)
    if (calculating_) {
        actions_.at(QStringLiteral("GraMnuSrc"))->setChecked(model_.SrcShow);
        return;
    }
    model_.SrcShow = actions_.at(QStringLiteral("GraMnuSrc"))->isChecked();
    const std::int16_t S = flag16(model_.SrcShow);
    const std::int16_t C = flag16(model_.UseCol);
    model_.BarTile[1] = std::int16_t(15 + 7 * S + 7 * (S & C));
    View_Bottom(model_.BarTile[1], 1);
}

void KernoFrm::colourCommand()
{
    model_.UseCol = actions_.at(QStringLiteral("GraMnuCol"))->isChecked();
    const std::int16_t S = flag16(model_.SrcShow);
    const std::int16_t C = flag16(model_.UseCol);
    auto& tiles = model_.BarTile;
    tiles[1] = std::int16_t(15 + 7 * S + 7 * (S & C));
    tiles[2] = tiles[3] = tiles[4] = 16;
    tiles[5] = std::int16_t(12 + 7 * C);
    tiles[6] = std::int16_t(13 + 7 * C);
    if (model_.ResOK)
        for (int i = 2; i <= 4; ++i)
            tiles[std::size_t(i)] = std::int16_t(i + 7 + 7 * C);
    ViewBar(tiles);
}

void KernoFrm::calculateCommand()
{
    if (calculating_)
        return;
    calculating_ = true;
    failureShown_ = false;
    // both grids back to their heading row, with the columns of the model in force
    setupGridHeadings();
    processEvents();
    // the graph windows of this calculation cascade from the screen's corner again
    figures_->cascade().reset();

    const SearchOutcome outcome = BoundSearch(model_, results_, work_, this);
    if (!outcome.ok && !failureShown_)
        showFailure(outcome.message, outcome.text);
    calculating_ = false;

    const bool ok = outcome.ok && !failureShown_;
    model_.ResOK = ok;
    // a finished table is read from its first row, with nothing picked out
    for (BoundGrid* g : grids_)
        g->showFromTop();
    if (ok) {
        setFigureCommandsEnabled(true);
        const std::int16_t C = flag16(model_.UseCol);
        for (int i = 2; i <= 4; ++i) {
            model_.BarTile[std::size_t(i)] = std::int16_t(i + 7 + 7 * C);
            View_Bottom(model_.BarTile[std::size_t(i)], i);
        }
    }
    emit calculationFinished(ok);
}

void KernoFrm::aboutCommand()
{
    const std::int16_t lang = model_.Lang;
    MsgShow(this, qs(text(Txt::AboutTitle, lang)), qs(text(Txt::AboutText, lang)), 3,
            {qs(text(Txt::MsgContinue, lang))});
}

void KernoFrm::helpCommand()
{
    showHelp(HelpFrm::ContentsTopic);
}

void KernoFrm::showHelp(int context)
{
    if (context == 0)
        context = HelpFrm::ContentsTopic;
    if (!helpFrm_) {
        helpFrm_ = new HelpFrm(model_, this);
        connect(this, &KernoFrm::languageApplied, helpFrm_, &HelpFrm::applyTexts);
    }
    if (helpFrm_->showTopic(context))
        return;
    const std::int16_t lang = model_.Lang;
    MsgShow(this, withoutMark(qs(text(Txt::HlpMnuGui, lang))),
            qs(text(Txt::HelpTopicMissing, lang)) + QString::number(context), 2, {qs(text(Txt::MsgContinue, lang))});
}

// ---------------------------------------------------------------- search observer

void KernoFrm::stateAccepted(std::int16_t kind, std::int16_t, std::int16_t, std::int16_t, double,
                             const std::string& gridRow)
{
    if (kind < 1 || kind > 2)
        return;
    grids_[std::size_t(kind - 1)]->appendRow(qs(gridRow));
    processEvents();
}

bool KernoFrm::displayingSearch() const
{
    // The finer scan of the displayed search is only worth its time when a
    // display is there to show it.
    return model_.SrcShow && searchDisplay_ != nullptr;
}

void KernoFrm::partialWaveStarted(const SolverWork& work, std::int16_t l, double j)
{
    if (searchDisplay_)
        searchDisplay_->partialWaveStarted(work, l, j);
}

void KernoFrm::trialSolution(const SolverWork& work, double energy, bool accepted, bool refining)
{
    if (searchDisplay_)
        searchDisplay_->trialSolution(work, energy, accepted, refining);
}

PauseAnswer KernoFrm::partialWaveDone(std::int16_t kind, std::int16_t l, double j)
{
    const PauseAnswer answer = searchDisplay_ ? searchDisplay_->partialWaveDone(kind, l, j) : PauseAnswer::Continue;
    if (answer == PauseAnswer::StopDisplaying)
        stopSearchDisplay();
    return answer;
}

void KernoFrm::stopSearchDisplay()
{
    // the display is off for the rest of this search and for later ones:
    // the menu's check mark and the tool bar say so at once
    // (only the tile is redrawn: a whole refresh would cut the grids back
    // while no root has been accepted yet)
    actions_.at(QStringLiteral("GraMnuSrc"))->setChecked(false);
    model_.SrcShow = false;
    model_.BarTile[1] = 15;
    View_Bottom(model_.BarTile[1], 1);
}

void KernoFrm::failure(int message, const MessageText& text)
{
    showFailure(message, text);
}

void KernoFrm::showFailure(int message, const MessageText& failureText)
{
    (void)message;
    const std::int16_t lang = model_.Lang;
    MsgShow(this, qs(failureText.caption), qs(failureText.text), 2, {qs(text(Txt::MsgContinue, lang))});
    // results gone before the redraw, so that the figure tiles go blank with them
    model_.ResOK = false;
    cutGrids();
    KernoFrmRefresh();
    failureShown_ = true;
}

void KernoFrm::processEvents()
{
    // paint events only: a click must not start another command mid-search
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// ---------------------------------------------------------------- grids

BoundGrid* KernoFrm::grid(int index) const
{
    return index == 0 || index == 1 ? grids_[std::size_t(index)] : nullptr;
}

void KernoFrm::setupGridHeadings()
{
    for (BoundGrid* g : grids_) {
        g->setupHeadings(model_.SpinOrb);
        g->setColumnUnit(unit_);
    }
}

void KernoFrm::cutGrids()
{
    for (BoundGrid* g : grids_)
        g->cutToHeading();
}

QRect KernoFrm::gridTitleRect(int index) const
{
    return index == 0 || index == 1 ? titleRects_[std::size_t(index)] : QRect();
}

QRect KernoFrm::resultHeadingRect() const
{
    return headingRect_;
}

// ---------------------------------------------------------------- surface

QSize KernoFrm::surfaceMinimumSize() const
{
    // Width: the model column, then two grids whose columns hold their widest
    // entries (a five-digit energy, "11/2") and whose titles fit, in either
    // language.
    const QFontMetrics fm(grids_[0]->font());
    const QFontMetrics header(grids_[0]->horizontalHeader()->font());
    const int pad = 2 * fm.horizontalAdvance(QLatin1Char(' ')) + 4;
    const double unit = std::max({(fm.horizontalAdvance(QStringLiteral("-0000.00")) + pad) / 9.0,
                                  (fm.horizontalAdvance(QStringLiteral("11/2")) + pad) / 6.0,
                                  (std::max(fm.horizontalAdvance(QStringLiteral("00")),
                                            header.horizontalAdvance(QStringLiteral("n"))) + pad) / 4.0});
    int gridWidth = grids_[0]->chromeWidth() + int(std::ceil(23.0 * unit));
    QFont title = windowFont(11);
    title.setBold(true);
    const QFontMetrics tm(title);
    for (std::int16_t lang : {Language::Italian, Language::English})
        for (int n : {4, 5})
            gridWidth = std::max(gridWidth, tm.horizontalAdvance(qs(capTxt(n, lang))) + 8);
    QFont heading = windowFont(13);
    heading.setBold(true);
    const QFontMetrics hm(heading);
    int results = 2 * gridWidth + GridGap;
    for (std::int16_t lang : {Language::Italian, Language::English})
        results = std::max(results, hm.horizontalAdvance(qs(capTxt(11, lang))) + 8);
    const int width = ResultLeft + results + Margin;

    // Height: the tallest model display (six parameters) in either language at
    // its normal spacing, and grids that show a heading and several rows.
    QImage probe(1, 1, QImage::Format_ARGB32_Premultiplied);
    probe.setDevicePixelRatio(surface_->devicePixelRatioF());
    QPainter p(&probe);
    p.setFont(windowFont(11));
    int modelBottom = 0;
    for (std::int16_t lang : {Language::Italian, Language::English}) {
        Model tallest = model_;
        tallest.PotType = Shape::WoodsSaxon;
        tallest.Lang = lang;
        fillTexts(tallest);
        const QRect roomy(Margin, ModelTop, ModelWidth, 10000);
        modelBottom = std::max(modelBottom, modelDisplayLayout(p, tallest, roomy).parameters.bottom());
    }
    const int rowHeight = grids_[0]->verticalHeader()->defaultSectionSize();
    const int gridHeight = grids_[0]->horizontalHeader()->sizeHint().height() + 8 * rowHeight + 2 * grids_[0]->frameWidth();
    const int height = std::max({modelBottom + 1 + Margin, GridTop + gridHeight + Margin, 560});
    return QSize(std::max(width, ResultLeft + 2 * 190 + GridGap + Margin), height);
}

void KernoFrm::updateMinimumSize()
{
    const QSize surfaceMin = surfaceMinimumSize();
    surface_->setMinimumSize(surfaceMin);
    // The window itself keeps the surface whole: a window manager will not
    // make it smaller, and the menu bar fits across it in one row.
    const int menuHeight = menuBar() ? menuBar()->heightForWidth(surfaceMin.width()) : 0;
    setMinimumSize(std::max(surfaceMin.width(), menuBar() ? menuBar()->sizeHint().width() : 0),
                   surfaceMin.height() + std::max(menuHeight, menuBar() ? menuBar()->sizeHint().height() : 0));
}

QRect KernoFrm::modelArea() const
{
    const int height = std::max(0, surface_->height() - Margin - ModelTop);
    return QRect(Margin, ModelTop, ModelWidth, height);
}

void KernoFrm::layoutSurface()
{
    const QSize s = surface_->size();
    image1_->setGeometry(CalcLeft, Margin, CalcSize, CalcSize);

    const int right = s.width() - Margin;
    resultArea_ = QRect(ResultLeft, Margin, std::max(0, right - ResultLeft), std::max(0, s.height() - 2 * Margin));
    const int gridWidth = std::max(0, (resultArea_.width() - GridGap) / 2);
    const int chrome = grids_[0]->chromeWidth();
    // the display column holds the columns of one grid: 23 units
    unit_ = std::max(1.0, (gridWidth - chrome) / 23.0);
    headingRect_ = QRect(ResultLeft, Margin, resultArea_.width(), HeadingHeight);
    const int gridHeight = std::max(80, s.height() - Margin - GridTop);
    for (int i = 0; i < 2; ++i) {
        const int left = ResultLeft + i * (gridWidth + GridGap);
        titleRects_[std::size_t(i)] = QRect(left, TitleTop, gridWidth, TitleHeight);
        gridRects_[std::size_t(i)] = QRect(left, GridTop, gridWidth, gridHeight);
        grids_[std::size_t(i)]->setGeometry(gridRects_[std::size_t(i)]);
        grids_[std::size_t(i)]->setColumnUnit(unit_);
    }
}

void KernoFrm::ensureCanvas()
{
    const qreal dpr = surface_->devicePixelRatioF();
    const QSize pixels(int(std::ceil(surface_->width() * dpr)), int(std::ceil(surface_->height() * dpr)));
    if (canvas_.size() != pixels || canvas_.devicePixelRatio() != dpr) {
        canvas_ = QImage(pixels.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
        canvas_.setDevicePixelRatio(dpr);
    }
    if (tileSheetRatio_ != dpr) {
        tileSheet_ = TileSheet::draw(dpr);
        tileSheetRatio_ = dpr;
    }
}

void KernoFrm::KernoFrmRefresh()
{
    layoutSurface();
    ensureCanvas();
    canvas_.fill(palette().color(QPalette::Window));

    if (!model_.SrcShow)
        model_.BarTile[1] = 15;
    if (!model_.ResOK) {
        model_.BarTile[2] = model_.BarTile[3] = model_.BarTile[4] = 16;
        // during a calculation the search owns the rows
        if (!calculating_)
            setupGridHeadings();
    }

    {
        QPainter p(&canvas_);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);

        // titles of the result area
        QFont heading = windowFont(13);
        heading.setBold(true);
        p.setFont(heading);
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(headingRect_, Qt::AlignLeft | Qt::AlignVCenter, qs(model_.CapTxt[11]));
        QFont title = windowFont(11);
        title.setBold(true);
        p.setFont(title);
        p.drawText(titleRects_[0], Qt::AlignHCenter | Qt::AlignBottom, qs(model_.CapTxt[5]));
        p.drawText(titleRects_[1], Qt::AlignHCenter | Qt::AlignBottom, qs(model_.CapTxt[4]));
        // a rule under the heading joins the two columns
        p.setPen(QPen(palette().color(QPalette::Mid), 1.0));
        p.drawLine(QPointF(headingRect_.left(), headingRect_.bottom() + 1.5),
                   QPointF(headingRect_.right(), headingRect_.bottom() + 1.5));

        // the model display
        for (int n = 1; n <= 3; ++n)
            hotAreas_[std::size_t(n)] = HotRect{};
        if (modelDisplayHook_) {
            p.save();
            p.setFont(windowFont(11));
            modelDisplayHook_(p, modelArea());
            p.restore();
        }
    }

    // the tool bar
    ViewBar(model_.BarTile);

    for (BoundGrid* g : grids_)
        g->show();
    surface_->update();
}

QRect KernoFrm::slotRect(int slot) const
{
    const int W = TileSize, H = TileSize, M = Margin;
    int x = M;
    if (slot > 4)
        x += (slot - 4) * W;
    int y = M + 3 * H;
    if (slot < 4)
        y -= (4 - slot) * H;
    return QRect(x, y, W, H);
}

void KernoFrm::ViewBar(const std::array<std::int16_t, 8>& tiles)
{
    for (int i = 1; i <= 7; ++i)
        View_Bottom(tiles[std::size_t(i)], i);
}

void KernoFrm::View_Bottom(int tile, int slot)
{
    if (slot < 1 || slot > 7)
        return;
    ensureCanvas();
    const QRect target = slotRect(slot);
    const QRect source = TileSheet::tileRect(tile);
    QPainter p(&canvas_);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(target, palette().color(QPalette::Window));
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (!source.isEmpty()) {
        const qreal r = tileSheet_.devicePixelRatio();
        const QRectF sourcePixels(source.x() * r, source.y() * r, source.width() * r, source.height() * r);
        p.drawImage(QRectF(target), tileSheet_, sourcePixels);
    }
    p.end();
    hotAreas_[std::size_t(slot + 4)] = HotRect::fromRect(target);
    surface_->update(target);
}

void KernoFrm::setModelDisplayHook(ModelDisplayHook hook)
{
    modelDisplayHook_ = std::move(hook);
}

void KernoFrm::setHotArea(int n, const QRect& rect)
{
    if (n >= 1 && n <= 3)
        hotAreas_[std::size_t(n)] = HotRect::fromRect(rect);
}

HotRect KernoFrm::hotArea(int n) const
{
    return n >= 1 && n <= HotAreaCount ? hotAreas_[std::size_t(n)] : HotRect{};
}

int KernoFrm::hotAreaAt(const QPoint& p) const
{
    for (int n = 1; n <= HotAreaCount; ++n)
        if (hotAreas_[std::size_t(n)].contains(p))
            return n;
    return 0;
}

int KernoFrm::areaHelpContext(int n)
{
    static constexpr std::array<int, HotAreaCount + 1> contexts{0, 220, 230, 240, 250, 340, 350,
                                                                360, 370, 380, 390, 0};
    return n >= 1 && n <= HotAreaCount ? contexts[std::size_t(n)] : 0;
}

void KernoFrm::setHelpContext(int context)
{
    if (context == helpContext_)
        return;
    helpContext_ = context;
    emit helpContextChanged(context);
}

void KernoFrm::mousePressOnSurface(const QPoint& pos, const QPoint& globalPos)
{
    if (calculating_)
        return;
    switch (hotAreaAt(pos)) {
    case 1: nucleusCommand(); break;
    case 2: potMnu_->popup(globalPos); break;
    case 3: parametersCommand(); break;
    case 4: calculateCommand(); break;
    case 5: actions_.at(QStringLiteral("GraMnuSrc"))->trigger(); break;
    case 6: levelsCommand(); break;
    case 7: wavesCommand(); break;
    case 8: densityCommand(); break;
    case 9: actions_.at(QStringLiteral("GraMnuCol"))->trigger(); break;
    case 10: zoomCommand(); break;
    case 11: helpCommand(); break;
    default: break;
    }
}

QString KernoFrm::toolTipAt(const QPoint& p) const
{
    const int slot = hotAreaAt(p) - 4;
    if (slot < 1 || slot > 7)
        return QString();
    static constexpr Txt tips[] = {Txt::TipSrc, Txt::TipLev, Txt::TipWav, Txt::TipDen,
                                   Txt::TipCol, Txt::TipIng, Txt::TipHlp};
    const std::int16_t lang = model_.Lang;
    QString tip = qs(text(tips[slot - 1], lang));
    if (slot >= 2 && slot <= 4 && !model_.ResOK)
        tip += QStringLiteral(" (") + qs(text(Txt::TipNeedsResults, lang)) + QLatin1Char(')');
    return tip;
}

void KernoFrm::mouseMoveOnSurface(const QPoint& pos)
{
    setHelpContext(areaHelpContext(hotAreaAt(pos)));
    // the tool bar and the panels answer a click: show it
    const int area = hotAreaAt(pos);
    surface_->setCursor(area != 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void KernoFrm::paintSurface(QPaintEvent*)
{
    QPainter p(surface_);
    if (canvas_.isNull() || canvas_.devicePixelRatio() != surface_->devicePixelRatioF()) {
        // moved to a screen of another density: draw afresh
        p.fillRect(surface_->rect(), palette().color(QPalette::Window));
        QTimer::singleShot(0, this, &KernoFrm::KernoFrmRefresh);
        if (canvas_.isNull())
            return;
    }
    p.drawImage(QPoint(0, 0), canvas_);
}

bool KernoFrm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == surface_) {
        switch (event->type()) {
        case QEvent::Paint:
            paintSurface(static_cast<QPaintEvent*>(event));
            return true;
        case QEvent::Resize:
            KernoFrmRefresh();
            break;
        case QEvent::MouseButtonPress: {
            auto* me = static_cast<QMouseEvent*>(event);
            mousePressOnSurface(me->position().toPoint(), me->globalPosition().toPoint());
            return true;
        }
        case QEvent::MouseMove:
            mouseMoveOnSurface(static_cast<QMouseEvent*>(event)->position().toPoint());
            break;
        case QEvent::ToolTip: {
            auto* he = static_cast<QHelpEvent*>(event);
            const QString tip = toolTipAt(he->pos());
            if (tip.isEmpty()) {
                QToolTip::hideText();
                event->ignore();
            } else {
                // the slot's rectangle: the tip goes when the pointer leaves it
                const HotRect h = hotArea(hotAreaAt(he->pos()));
                QToolTip::showText(he->globalPos(), tip, surface_,
                                   QRect(h.left, h.top, h.right - h.left, h.bottom - h.top));
            }
            return true;
        }
        default:
            break;
        }
    } else if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove) {
        // over a grid: outside every hot area
        for (BoundGrid* g : grids_)
            if (watched == g)
                setHelpContext(0);
    }
    return QMainWindow::eventFilter(watched, event);
}

void KernoFrm::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        KernoFrmRefresh();
}

void KernoFrm::closeEvent(QCloseEvent* event)
{
    emit closing();
    // closing the main window ends the program: every other window goes with it
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible())
            w->close();
    event->accept();
}

} // namespace kerno

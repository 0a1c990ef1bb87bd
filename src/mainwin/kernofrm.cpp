#include "mainwin/kernofrm.h"

#include "displays/frmmsg.h"
#include "mainwin/boundgrid.h"
#include "mainwin/calcpicture.h"
#include "mainwin/calculationrun.h"
#include "mainwin/commandtable.h"
#include "mainwin/correlationdialog.h"
#include "mainwin/figurecommands.h"
#include "mainwin/frmfct.h"
#include "mainwin/helpfrm.h"
#include "mainwin/inpfrm.h"
#include "mainwin/inputlayout.h"
#include "mainwin/modeldisplay.h"
#include "mainwin/searchdisplay.h"
#include "platform/windowfont.h"
#include "model/commands.h"
#include "model/measured.h"
#include "model/model.h"
#include "model/numconv.h"
#include "model/texts.h"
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

} // namespace

KernoFrm::KernoFrm(Model& model, Results& results, SolverWork& work, QWidget* parent)
    : QMainWindow(parent), model_(model), results_(results), work_(work)
{
    setObjectName(QStringLiteral("KernoFrm"));

    // the help of the start-up language
    helpFile_ = HelpFrm::helpDocument(Language::Italian);

    // the model state from its start-up values: zoom factors, tiles,
    // nucleus, flags, shape and parameters
    model_ = Model{};
    // the zoom dialog, loaded hidden with every factor at 1.0
    frmFct_ = new FrmFct(model_, this);
    frmFct_->hide();

    // the figures, the calculation with its search display, the surface,
    // the calculate picture and the two grids
    figures_ = new FigureCommands(model_, results_, this);
    // new figures open right of the tool bar, never over its tiles
    figures_->setKeepClear([this] {
        if (!isVisible())
            return QRect();
        QRect bar;
        for (int slot = 1; slot <= ToolBar::Slots; ++slot)
            bar = bar.united(toolBar_.slotRect(slot));
        return QRect(surface_->mapToGlobal(bar.topLeft()), bar.size());
    });
    run_ = new CalculationRun(*this, model_, results_, work_);
    connect(run_, &CalculationRun::runningChanged, this, &KernoFrm::updateCommandStates);
    connect(run_, &CalculationRun::finished, this, &KernoFrm::calculationEnded);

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

    // grids hidden until the first refresh; the window font and its letter size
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

    // check marks and enabled states of the start-up model
    actions_.at(QStringLiteral("GraMnuSrc"))->setChecked(false);
    actions_.at(QStringLiteral("GraMnuCol"))->setChecked(false);
    shapeActions_[std::size_t(model_.PotType)]->setChecked(true);
    model_.ResOK = false;
    model_.BarTile = ToolBar::tilesFor(model_);
    setFigureCommandsEnabled(false);

    // the message window, loaded hidden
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

    // the texts of the start-up language
    model_.LangShown = 0;
    model_.Lang = Language::Italian;
    applyTexts();
}

KernoFrm::~KernoFrm() { delete helpFrm_.data(); }

HelpFrm* KernoFrm::helpWindow() const { return helpFrm_.data(); }

// ---------------------------------------------------------------- menus

void KernoFrm::buildMenus()
{
    QMenuBar* bar = menuBar();
    for (const Command& c : commandTable()) {
        const QString name = QLatin1String(c.name);
        QAction* a = nullptr;
        QMenu* parent = *c.menu ? menus_.at(QLatin1String(c.menu)) : nullptr;
        switch (c.kind) {
        case Command::Kind::Submenu: {
            auto* menu = new QMenu(this);
            menu->setObjectName(name);
            menus_[name] = menu;
            a = parent ? parent->addMenu(menu) : bar->addMenu(menu);
            break;
        }
        case Command::Kind::Separator:
            a = parent ? parent->addSeparator() : bar->addSeparator();
            break;
        case Command::Kind::Item:
            a = parent ? parent->addAction(QString()) : bar->addAction(QString());
            a->setCheckable(c.checkable);
            connect(a, &QAction::triggered, this, [this, run = c.run] { run(*this); });
            // a command with no area or tile of its own has its topic on the menu
            if (c.helpContext != 0 && c.area == 0 && c.slot == 0)
                connect(a, &QAction::hovered, this, [this, help = c.helpContext] { setHelpContext(help); });
            break;
        }
        a->setObjectName(name);
        actions_[name] = a;
    }
    potMnu_ = menus_.at(QStringLiteral("PotMnu"));
    graMnu_ = menus_.at(QStringLiteral("GraMnu"));
    hlpMnu_ = menus_.at(QStringLiteral("HlpMnu"));
    for (int s = Shape::InfiniteWell; s <= Shape::WoodsSaxon; ++s)
        shapeActions_[std::size_t(s)] = potMnu_->actions().at(s - 1);
    actions_.at(QStringLiteral("HlpMnuIta"))->setChecked(true);
}

QAction* KernoFrm::menuAction(const QString& name) const
{
    const auto it = actions_.find(name);
    return it == actions_.end() ? nullptr : it->second;
}

void KernoFrm::setFigureCommandsEnabled(bool enabled)
{
    figuresEnabled_ = enabled;
    updateCommandStates();
}

void KernoFrm::updateCommandStates()
{
    const bool idle = !calculating();
    for (const Command& c : commandTable()) {
        bool allowed = true;
        switch (c.when) {
        case Command::When::Always: allowed = true; break;
        case Command::When::Idle: allowed = idle; break;
        case Command::When::Figures: allowed = idle && figuresEnabled_; break;
        }
        actions_.at(QLatin1String(c.name))->setEnabled(allowed);
    }
    // the calculate picture starts a calculation as CalMnu does
    if (image1_)
        image1_->setEnabled(actions_.at(QStringLiteral("CalMnu"))->isEnabled());
}

bool KernoFrm::calculating() const { return run_ && run_->running(); }

void KernoFrm::setSearchDisplay(SearchObserver* display) { run_->setDisplay(display); }

SearchDisplay* KernoFrm::searchDisplay() const { return run_->ownDisplay(); }

// ---------------------------------------------------------------- texts

void KernoFrm::applyTexts()
{
    if (!applyLanguage(model_)) // CapTxt, PotTitle and LangShown; nothing when the language is shown already
        return;
    const std::int16_t lang = model_.Lang;

    setWindowTitle(qs(text(Txt::WindowTitle, lang)));
    for (const Command& c : commandTable()) {
        if (c.kind == Command::Kind::Separator)
            continue;
        const QString caption = qs(text(c.caption, lang));
        actions_.at(QLatin1String(c.name))->setText(caption);
        if (c.kind == Command::Kind::Submenu)
            menus_.at(QLatin1String(c.name))->setTitle(caption);
    }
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
    inpFrm_->open(nucleusLayout(model_));
}

void KernoFrm::parametersCommand()
{
    inpFrm_->open(parameterLayout(model_));
}

void KernoFrm::zoomCommand()
{
    frmFct_->run();
}

// A figure draws nothing while the results are not valid (during a
// calculation they are not yet): FigureCommands checks ResOK.
void KernoFrm::levelsCommand() { figures_->open(FigureKind::Levels); }

void KernoFrm::wavesCommand() { figures_->open(FigureKind::Waves); }

void KernoFrm::densityCommand() { figures_->open(FigureKind::Density); }

void KernoFrm::compareCommand()
{
    if (!model_.ResOK)
        return;
    if (!hasMeasuredLevels(model_.ZPro, model_.NNeu)) {
        // no empty window: say which nuclei can be compared
        const std::int16_t lang = model_.Lang;
        MsgShow(this, qs(text(Txt::CompareTitle, lang)),
                qs(text(Txt::CompareNoData, lang)) + "\r" + qs(text(Txt::CompareNucleiWithData, lang)) + ": "
                    + QString::fromStdString(nucleiWithLevels()) + ".",
                3, {qs(text(Txt::MsgContinue, lang))});
        return;
    }
    figures_->open(FigureKind::Compare);
}

void KernoFrm::correlationCommand()
{
    if (!model_.ResOK)
        return;
    if (!correlationDialog_)
        correlationDialog_ = new CorrelationDialog(model_, this);
    if (const std::optional<SweepSettings> settings = correlationDialog_->run())
        figures_->openCorrelation(*settings);
}

void KernoFrm::searchDisplayCommand()
{
    // the action has toggled its check mark already
    model_.SrcShow = actions_.at(QStringLiteral("GraMnuSrc"))->isChecked();
    model_.BarTile[1] = ToolBar::tilesFor(model_)[1];
    View_Bottom(model_.BarTile[1], 1);
}

void KernoFrm::colourCommand()
{
    model_.UseCol = actions_.at(QStringLiteral("GraMnuCol"))->isChecked();
    model_.BarTile = ToolBar::tilesFor(model_);
    ViewBar(model_.BarTile);
}

void KernoFrm::calculateCommand()
{
    run_->run();
}

void KernoFrm::calculationEnded(bool ok)
{
    if (ok) {
        setFigureCommandsEnabled(true);
        for (int i = 2; i <= 4; ++i) {
            model_.BarTile[std::size_t(i)] = ToolBar::tilesFor(model_)[std::size_t(i)];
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
        helpFrm_ = new HelpFrm(model_);
        connect(this, &KernoFrm::languageApplied, helpFrm_, &HelpFrm::applyTexts);
    }
    if (helpFrm_->showTopic(context))
        return;
    const std::int16_t lang = model_.Lang;
    MsgShow(this, withoutMark(qs(text(Txt::HlpMnuGui, lang))),
            qs(text(Txt::HelpTopicMissing, lang)) + QString::number(context), 2, {qs(text(Txt::MsgContinue, lang))});
}

// ---------------------------------------------------------------- search display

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
}

void KernoFrm::KernoFrmRefresh()
{
    layoutSurface();
    ensureCanvas();
    canvas_.fill(palette().color(QPalette::Window));

    model_.BarTile = ToolBar::tilesFor(model_);
    if (!model_.ResOK) {
        // during a calculation the search owns the rows
        if (!calculating())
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

void KernoFrm::ViewBar(const std::array<std::int16_t, 8>& tiles)
{
    for (int i = 1; i <= 7; ++i)
        View_Bottom(tiles[std::size_t(i)], i);
}

void KernoFrm::View_Bottom(int tile, int slot)
{
    if (slot < 1 || slot > ToolBar::Slots)
        return;
    ensureCanvas();
    toolBar_.drawTile(canvas_, palette().color(QPalette::Window), tile, slot);
    const QRect target = toolBar_.slotRect(slot);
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
    return helpContextOfArea(n);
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
    const Command* c = commandOfArea(hotAreaAt(pos));
    if (!c)
        return;
    // a command that may not run now is inert on the surface as in the menu
    QAction* a = actions_.at(QLatin1String(c->name));
    if (!a->isEnabled())
        return;
    if (c->kind == Command::Kind::Submenu)
        menus_.at(QLatin1String(c->name))->popup(globalPos);
    else
        a->trigger();
}

QString KernoFrm::toolTipAt(const QPoint& p) const
{
    const int slot = hotAreaAt(p) - 4;
    if (slot < 1 || slot > 7)
        return QString();
    const Command* c = commandOfArea(slot + 4);
    if (!c)
        return QString();
    const std::int16_t lang = model_.Lang;
    QString tip = qs(text(c->tip, lang));
    if (c->when == Command::When::Figures && !model_.ResOK)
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
            // a filter sees the clicks of a disabled window too: while a
            // dialog keeps this window for itself, the surface does nothing
            if (!surface_->isEnabled())
                return true;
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
        // over a grid: the tables' own topic
        for (BoundGrid* g : grids_)
            if (watched == g)
                setHelpContext(GridsHelpContext);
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

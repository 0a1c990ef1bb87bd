/*
 * Builds the main window's command table once and answers lookups on it by control name and by
 * hot-area number. Small builder functions each set one group of fields on a Command copy and
 * return it, so a row is written as nested calls around item(), submenu() or separator(). The
 * table is a function-local static that is built on first use and never changed afterwards, so the
 * pointers that commandNamed and commandOfArea return stay valid for the rest of the program. Both
 * lookups scan in menu order, so the first matching row wins.
 */
#include "mainwin/commandtable.h"

#include "mainwin/kernofrm.h"
#include "model/model.h"

namespace kerno {

namespace {

using K = Command::Kind;
using W = Command::When;
constexpr Txt None = Txt::Count_;

// A plain menu item with caption, run condition and action; slot, tip, area and help keep their
// defaults (0 and Txt::Count_) until a with* wrapper sets them.
Command item(const char* name, const char* menu, Txt caption, W when, void (*run)(KernoFrm&))
{
    Command c{name, menu};
    c.caption = caption;
    c.when = when;
    c.run = run;
    return c;
}

// Writes the tile's help topic over any topic set earlier, so the order of wrappers decides which
// topic a row keeps.
Command withTile(Command c, int slot, Txt tip, int help)
{
    c.slot = slot;
    c.tip = tip;
    c.helpContext = help;
    return c;
}

// Also overwrites helpContext, so a row with both an area and a tile keeps the topic of whichever
// wrapper is applied last.
Command withArea(Command c, int area, int help)
{
    c.area = area;
    c.helpContext = help;
    return c;
}

Command withHelp(Command c, int help)
{
    c.helpContext = help;
    return c;
}

Command checkable(Command c)
{
    c.checkable = true;
    return c;
}

// Sits on the menu bar (menu ""), has no action (run stays nullptr) and keeps When::Always unless
// idle() wraps it, as PotMnu does.
Command submenu(const char* name, Txt caption)
{
    Command c{name, ""};
    c.kind = K::Submenu;
    c.caption = caption;
    return c;
}

// Needed for submenus, whose builder takes no When argument.
Command idle(Command c)
{
    c.when = W::Idle;
    return c;
}

// Has no caption and no action; the menu it belongs to is passed in.
Command separator(const char* name, const char* menu)
{
    Command c{name, menu};
    c.kind = K::Separator;
    return c;
}

// Row order is menu order: each submenu row comes before the items whose menu field names it.
std::vector<Command> build()
{
    // Example row: GraMnuSrc is checkable, sits in tool-bar slot 1 with tip TipSrc and help 340,
    // and has area 0, so commandOfArea(5) finds it through its slot.
    return {
        withArea(item("NucMnu", "", Txt::NucMnu, W::Idle, [](KernoFrm& w) { w.nucleusCommand(); }), 1, 220),
        withArea(idle(submenu("PotMnu", Txt::PotMnu)), 2, 230),
        checkable(item("PotMnuImp", "PotMnu", Txt::PotMnuImp, W::Idle,
                       [](KernoFrm& w) { w.shapeCommand(Shape::InfiniteWell); })),
        checkable(item("PotMnuBuc", "PotMnu", Txt::PotMnuBuc, W::Idle,
                       [](KernoFrm& w) { w.shapeCommand(Shape::FiniteWell); })),
        checkable(item("PotMnuOsc", "PotMnu", Txt::PotMnuOsc, W::Idle,
                       [](KernoFrm& w) { w.shapeCommand(Shape::Oscillator); })),
        checkable(item("PotMnuTrn", "PotMnu", Txt::PotMnuTrn, W::Idle,
                       [](KernoFrm& w) { w.shapeCommand(Shape::TruncatedOscillator); })),
        checkable(item("PotMnuSxn", "PotMnu", Txt::PotMnuSxn, W::Idle,
                       [](KernoFrm& w) { w.shapeCommand(Shape::WoodsSaxon); })),
        withArea(item("ParMnu", "", Txt::ParMnu, W::Idle, [](KernoFrm& w) { w.parametersCommand(); }), 3, 240),
        submenu("GraMnu", Txt::GraMnu),
        checkable(withTile(item("GraMnuSrc", "GraMnu", Txt::GraMnuSrc, W::Idle,
                                [](KernoFrm& w) { w.searchDisplayCommand(); }),
                           1, Txt::TipSrc, 340)),
        withTile(item("GraMnuLev", "GraMnu", Txt::GraMnuLev, W::Figures, [](KernoFrm& w) { w.levelsCommand(); }),
                 2, Txt::TipLev, 350),
        withTile(item("GraMnuWav", "GraMnu", Txt::GraMnuWav, W::Figures, [](KernoFrm& w) { w.wavesCommand(); }),
                 3, Txt::TipWav, 360),
        withTile(item("GraMnuDen", "GraMnu", Txt::GraMnuDen, W::Figures, [](KernoFrm& w) { w.densityCommand(); }),
                 4, Txt::TipDen, 370),
        withHelp(item("GraMnuCmp", "GraMnu", Txt::GraMnuCmp, W::Figures, [](KernoFrm& w) { w.compareCommand(); }),
                 KernoFrm::CompareHelpContext),
        withHelp(item("GraMnuCor", "GraMnu", Txt::GraMnuCor, W::Figures,
                      [](KernoFrm& w) { w.correlationCommand(); }),
                 KernoFrm::CorrelationHelpContext),
        separator("GraMnuSep", "GraMnu"),
        checkable(withTile(item("GraMnuCol", "GraMnu", Txt::GraMnuCol, W::Always,
                                [](KernoFrm& w) { w.colourCommand(); }),
                           5, Txt::TipCol, 380)),
        withTile(item("GraMnuIng", "GraMnu", Txt::GraMnuIng, W::Idle, [](KernoFrm& w) { w.zoomCommand(); }), 6,
                 Txt::TipIng, 390),
        // the picture Image1 starts it; its hot area stays empty
        withArea(item("CalMnu", "", Txt::CalMnu, W::Idle, [](KernoFrm& w) { w.calculateCommand(); }), 4, 250),
        submenu("HlpMnu", Txt::HlpMnu),
        item("HlpMnuInf", "HlpMnu", Txt::HlpMnuInf, W::Always, [](KernoFrm& w) { w.aboutCommand(); }),
        withTile(item("HlpMnuGui", "HlpMnu", Txt::HlpMnuGui, W::Always, [](KernoFrm& w) { w.helpCommand(); }), 7,
                 Txt::TipHlp, 0),
        separator("HlpMnuSep", "HlpMnu"),
        checkable(item("HlpMnuIta", "HlpMnu", Txt::HlpMnuIta, W::Always,
                       [](KernoFrm& w) { w.languageCommand(Language::Italian); })),
        checkable(item("HlpMnuEng", "HlpMnu", Txt::HlpMnuEng, W::Always,
                       [](KernoFrm& w) { w.languageCommand(Language::English); })),
    };
}

} // namespace

const std::vector<Command>& commandTable()
{
    // Initialised once, on the first call; later calls return the same vector.
    static const std::vector<Command> table = build();
    return table;
}

const Command* commandNamed(std::string_view name)
{
    // A name that no row carries gives nullptr.
    for (const Command& c : commandTable())
        if (name == c.name)
            return &c;
    return nullptr;
}

const Command* commandOfArea(int n)
{
    // Outside 1..11 nothing is searched, so rows with area 0 or slot 0 can never match.
    if (n < 1 || n > 11)
        return nullptr;
    // 1..4 match the area field, 5..11 the slot reduced by 4: n = 9 looks for slot 5, which is the
    // GraMnuCol row.
    for (const Command& c : commandTable())
        if ((n <= 4 && c.area == n) || (n > 4 && c.slot == n - 4))
            return &c;
    return nullptr;
}

int helpContextOfArea(int n)
{
    const Command* c = commandOfArea(n);
    // 0 when no command has this area; n = 11 also gives 0, because the HlpMnuGui tile row sets
    // help 0.
    return c ? c->helpContext : 0;
}

} // namespace kerno

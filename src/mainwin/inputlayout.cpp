/*
 * Builds the layout descriptors the value-input dialog opens with, reading captions, nucleus and
 * parameters from the model. nucleusLayout gives two numeric values, Z and N. parameterLayout
 * gives one numeric value per parameter of the shape in force, two per row, and for shape 5 adds a
 * parameter-set choice. That choice carries two closures: values gives the cell texts for an item,
 * and apply records the item in the model on confirmation.
 */
#include "mainwin/inputlayout.h"

#include "model/model.h"
#include "model/numconv.h"
#include "model/numformat.h"
#include "model/presets.h"

#include <cmath>

namespace kerno {

namespace {

QString caption(const Model& model, int n) { return QString::fromStdString(model.CapTxt[std::size_t(n)]); }

/** The middle column of a panel right column wide (31 -> 16, 51 -> 26). */
int middleColumn(int rightCol) { return int(roundHalfEven(rightCol / 2.0)); }

/** A whole number as a signed decimal text: a blank stands for the plus sign. */
QString signedText(int value)
{
    // A blank stands in for the plus sign, so 20 gives " 20" and -3 gives "-3", which reads "Z =
    // 20".
    const std::string s = decimalText(value);
    return QString::fromStdString(value >= 0 ? " " + s : s);
}

/** The Woods-Saxon dialog's choice of parameter set, on two rows more. */
void addParameterSetChoice(InputLayout& l, const Model& model)
{
    // Two rows are added below the panel: the bottom row moves from 12 to 14, and the main panel,
    // which is frames.front(), grows with it.
    l.bottomRow = 14;
    l.frames.front().bottom = 14;
    l.labels.push_back({QString::fromStdString(parameterSetLabel(model.Lang)) + QLatin1Char(':'), 13, 3, 0});
    InputChoice c;
    const int sets = parameterSetCount();
    for (int id = 0; id < sets; ++id)
        c.items << QString::fromStdString(parameterSetName(id, model.Lang));
    c.items << QString::fromStdString(parameterSetName(ParSet::Custom, model.Lang));
    // The custom item follows the named sets, so with 3 sets items 0..2 are named and 3 is custom;
    // a ParSet outside 0..sets-1 shows custom.
    c.customIndex = sets;
    c.current = model.ParSet >= 0 && model.ParSet < sets ? model.ParSet : sets;
    c.cellRow = 13;
    c.cellCol = 23;
    c.cellWidth = 28;
    // Z and N are captured when the layout is built, so the values follow the nucleus the dialog
    // opened on.
    const int z = model.ZPro;
    const int n = model.NNeu;
    c.values = [z, n, sets](int item) {
        std::vector<QString> texts;
        // For the custom item the list stays empty, which leaves the values as they are.
        if (item >= 0 && item < sets)
            for (const double v : parameterSetValues(item, z, n))
                texts.push_back(QString::fromStdString(FormatShort(toSingle(v))));
        return texts;
    };
    c.apply = [sets](Model& m, int item) {
        if (item >= 0 && item < sets)
            applyParameterSet(m, item);
        else
            m.ParSet = ParSet::Custom;
    };
    l.choice = std::move(c);
}

} // namespace

InputLayout nucleusLayout(const Model& model)
{
    InputLayout l;
    l.InpMode = InputMode::Nucleus;
    l.bottomRow = 8;
    l.rightCol = 31;
    l.frames = {{3, 1, 8, 31, 3}, {1, 1, 3, 31, 2}};
    l.labels = {
        {caption(model, 1) + QLatin1Char(':'), 2, middleColumn(31), 1},
        {caption(model, 10) + caption(model, 5), 5, 3, 0},
        {caption(model, 10) + caption(model, 4), 7, 3, 0},
    };
    InputValue z;
    z.name = QStringLiteral("Z");
    z.nameRow = 5;
    z.nameCol = 20;
    z.nameJust = 1;
    z.text = QString::fromStdString(FormatShort(double(model.ZPro)));
    z.cellRow = 5;
    z.cellCol = 24;
    z.cellWidth = -5;
    // N copies Z's column, justification and width; only its name, row and text differ.
    InputValue n = z;
    n.name = QStringLiteral("N");
    n.nameRow = 7;
    n.text = QString::fromStdString(FormatShort(double(model.NNeu)));
    n.cellRow = 7;
    l.values = {z, n};
    return l;
}

InputLayout parameterLayout(const Model& model)
{
    InputLayout l;
    l.InpMode = InputMode::Parameters;
    l.bottomRow = 12;
    l.rightCol = 51;
    l.frames = {{3, 1, 12, 51, 3}, {1, 1, 3, 51, 2}};
    const int s = model.PotType;
    const QString title = s >= 0 && s <= 5 ? QString::fromStdString(model.PotTitle[std::size_t(s)]) : QString();
    l.labels = {
        {title, 2, middleColumn(51), 1},
        {caption(model, 1) + QStringLiteral(": Z =") + signedText(model.ZPro) + QStringLiteral(", N =") +
             signedText(model.NNeu),
         5, 3, 0},
        {caption(model, 17) + QLatin1Char(':'), 7, 3, 0},
    };
    // A shape outside 1..5 gets no values, and outside 0..5 it gets an empty title.
    const int count = s >= 1 && s <= 5 ? model.parameterCount() : 0;
    for (int i = 1; i <= count; ++i) {
        InputValue v;
        v.name = QString::fromStdString(model.ParLbl[std::size_t(i)][std::size_t(s)]);
        // Value i=1 goes to row 7 col 16, i=2 to row 7 col 34, i=3 to row 9 col 16; each cell
        // starts 7 columns right of its name.
        v.nameRow = 7 + 2 * ((i - 1) / 2);
        v.nameCol = 16 + 18 * ((i - 1) % 2);
        v.nameJust = 6;
        v.text = QString::fromStdString(FormatShort(model.ParTab[std::size_t(i)][std::size_t(s)]));
        v.cellRow = v.nameRow;
        v.cellCol = 23 + 18 * ((i - 1) % 2);
        v.cellWidth = -10;
        l.values.push_back(v);
    }
    if (s == 5)
        addParameterSetChoice(l, model);
    return l;
}

} // namespace kerno

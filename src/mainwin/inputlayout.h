// The layout descriptor of the value-input dialog and the two descriptors the
// program fills: the nucleus (Z, N) and the potential parameters of the shape
// in force. Positions are character cells of the dialog font: column c starts
// at (c - 1) * ChrW, row r at (r - 1) * ChrH.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace kerno {

struct Model;

/** What a confirmed dialog applies (the model's InpMode). */
namespace InputMode {
constexpr std::int16_t Nucleus = 1;
constexpr std::int16_t Parameters = 3;
} // namespace InputMode

/** A bevelled panel on the grid; style 3 main panel, 2 title panel. */
struct InputFrame {
    int top = 0, left = 0, bottom = 0, right = 0, style = 0;
};

/** A fixed text; align 0 starts at the column, 1 is centred on it, 2 ends at it. */
struct InputLabel {
    QString text;
    int row = 0, col = 0, align = 0;
};

/** One value: its marked-up name, its initial text and its cell. */
struct InputValue {
    QString name;       ///< marked-up text drawn by PrintMarkup
    int nameRow = 0;
    int nameCol = 0;
    int nameJust = 0;   ///< passed to PrintMarkup as its justification (1 centres)
    QString text;       ///< initial contents, already formatted by FormatShort
    int cellRow = 0;
    int cellCol = 0;
    int cellWidth = 0;  ///< |width| in columns; negative marks a numeric value

    bool numeric() const { return cellWidth < 0; }
};

/** A choice among named items that fill the values (the parameter sets of
 *  Woods-Saxon), shown as a drop-down list in a cell of the grid. */
struct InputChoice {
    QStringList items;
    int current = 0;      ///< the item shown at opening
    int customIndex = -1; ///< the item the choice turns to when a value is edited by hand
    int cellRow = 0;
    int cellCol = 0;
    int cellWidth = 0;    ///< in columns
    /** The texts of the values for an item (empty: the values stay). */
    std::function<std::vector<QString>(int item)> values;
    /** Records the item in the model, after the values are applied on confirmation. */
    std::function<void(Model& model, int item)> apply;
};

/** \brief Layout descriptor of the value-input dialog. */
struct InputLayout {
    std::int16_t InpMode = 0;
    int bottomRow = 0;   ///< bottom row of the main panel
    int rightCol = 0;    ///< right column of both panels
    std::vector<InputFrame> frames;
    std::vector<InputLabel> labels;   ///< label 0 is the dialog's title
    std::vector<InputValue> values;
    std::optional<InputChoice> choice;
};

/** \brief The nucleus dialog: "Nucleo:" as title, Z and N with their cells. */
InputLayout nucleusLayout(const Model& model);

/** \brief The parameter dialog of the shape in force: its title, the nucleus
 *  line "Nucleo: Z = 20, N = 20", and three values (six for Woods-Saxon) in
 *  two columns. Woods-Saxon adds two rows below: the choice of the parameter
 *  set ("Parametrizzazione:" / "Parameter set:"), which fills the six values
 *  for the nucleus, and "custom" once a value is edited. */
InputLayout parameterLayout(const Model& model);

} // namespace kerno

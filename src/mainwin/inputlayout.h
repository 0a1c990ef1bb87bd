// The layout descriptor of the value-input dialog and the two descriptors the
// program fills: the nucleus (Z, N) and the potential parameters of the shape
// in force. Positions are character cells of the dialog font: column c starts
// at (c - 1) * ChrW, row r at (r - 1) * ChrH.
#pragma once

#include <QString>

#include <cstdint>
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

/** \brief Layout descriptor of the value-input dialog. */
struct InputLayout {
    std::int16_t InpMode = 0;
    int bottomRow = 0;   ///< bottom row of the main panel
    int rightCol = 0;    ///< right column of both panels
    std::vector<InputFrame> frames;
    std::vector<InputLabel> labels;   ///< label 0 is the dialog's title
    std::vector<InputValue> values;
};

/** \brief The nucleus dialog: "Nucleo:" as title, Z and N with their cells. */
InputLayout nucleusLayout(const Model& model);

/** \brief The parameter dialog of the shape in force: its title, the nucleus
 *  line "Nucleo: Z = 20, N = 20", and three values (six for Woods-Saxon) in
 *  two columns. */
InputLayout parameterLayout(const Model& model);

} // namespace kerno

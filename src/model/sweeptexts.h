// The texts of the correlation diagram in Italian and English: its menu
// entry, its dialog, the figure's titles and notes, and the refusals of a
// sweep that cannot be drawn.
#pragma once

#include <cstdint>
#include <string>

namespace kerno {

/** Texts of the correlation diagram, addressed by name. */
enum class SwTxt {
    // menu entry, window and dialog title
    Menu, Title,
    // the four sweeps, as the dialog offers them
    KindSpinOrbit, KindParameter, KindMassNumber, KindBlend,
    // dialog labels
    LblSweep, LblParameter, LblFrom, LblTo, LblSteps, LblKinds, LblGap, GapDefaultNote,
    KindProtons, KindNeutrons, KindBoth,
    // axis titles of the swept quantity
    AxisSpinOrbit, AxisMassNumber, AxisBlend,
    // figure notes
    GapNote, GapNoteDefault, FailedSteps, PresentValue,
    // every step failed
    AllFailedTitle, AllFailedText,
    // refusals
    StepsOutOfRange, NotANumber, EqualEnds, NeedsWoodsSaxon, NoSpinOrbit, UnknownParameter,
    ParameterRefused, MassOutOfRange, WeightOutOfRange, NoKind, GapNotPositive, RefusedTitle,
    Count_
};

/** \brief The text of id in language lang (1 Italian, 2 English). */
const std::string& swText(SwTxt id, std::int16_t lang);

} // namespace kerno

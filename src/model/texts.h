// Every text of the user interface in Italian and English: the caption table,
// the shape titles, the menu, button and dialog captions and the messages.
// Texts are used exactly as they stand, in UTF-8; Italian texts carry their
// accented letters ("Densità", "è"), which every font of the program draws.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kerno {

struct Model;

/** Texts addressed by name rather than by number. */
enum class Txt {
    // main window
    WindowTitle,
    // menus, in the order of the menu tree
    NucMnu, PotMnu, PotMnuImp, PotMnuBuc, PotMnuOsc, PotMnuTrn, PotMnuSxn, ParMnu,
    GraMnu, GraMnuSrc, GraMnuLev, GraMnuWav, GraMnuDen, GraMnuCol, GraMnuIng,
    CalMnu, HlpMnu, HlpMnuInf, HlpMnuGui, HlpMnuIta, HlpMnuEng,
    // value-input dialog
    CmdEse, CmdRin,
    // zoom dialog
    CmdFctOK, CmdFctNO, FraFct, LblFctLegDensity, LblFctLegRExtent,
    // message buttons: the single button of warnings and of the About window
    MsgContinue,
    // the four-way choice of a graph window and of the search display
    ChoiceContinue, ChoiceExit, ChoiceCopy, ChoicePrint,
    // the question of that choice, and of the search display's pause ("%1":
    // the partial wave just searched)
    ChoiceQuestion, SearchPauseQuestion,
    // a graph window's context menu
    MenuCopy, MenuPrint, MenuClose,
    // About window
    AboutTitle, AboutText,
    // failures of the bound-state search
    SearchFailTitle,
    // refusal of a nucleus and of a non-numeric value
    NucleusRefusedText, NotNumeric,
    // the particular fault of a refused nucleus
    NucleusZNegative, NucleusZTooLarge, NucleusNNegative, NucleusNTooLarge, NucleusNoNucleons,
    // the particular fault of refused potential parameters
    ParValueTooLarge, ParDepthNegative, ParRadiusNotPositive,
    // tooltips of the tool-bar slots 1 to 7, and the note of a figure slot
    // while there are no results
    TipSrc, TipLev, TipWav, TipDen, TipCol, TipIng, TipHlp, TipNeedsResults,
    // help window: title, navigation buttons, a topic the help lacks
    HelpTitle, HelpBack, HelpForward, HelpContents, HelpTopicMissing,
    // grid headings (the same in both languages)
    GridL, GridJ, GridN, GridE,
    // semiclassical Fermi energy of a kind (command-line tool)
    FermiEnergy,
    // a figure that could not be printed
    PrintFailed,
    // comparison with experiment: menu item, figure title, column and row words
    GraMnuCmp, GraMnuCor, CompareTitle, CompareCalculation, CompareExperiment, CompareDifference, CompareLevel,
    CompareType, CompareParticle, CompareHole, CompareSystematics, CompareRms, CompareLargest,
    CompareCount, CompareNotBound, CompareAllBound, CompareNoData, CompareNucleiWithData,
    CompareLegendParticle, CompareLegendHole, CompareLegendSystematics, CompareFermiGap, CompareSources,
    // rms radii of the calculated densities
    RadiiTitle, RadiusMatter, RadiusCharge, RadiusMeasured,
    // refused command lines of the command-line tools ("%1", "%2", "%3" stand
    // for the option, the value, a number)
    CliUsage, CliNeedsValue, CliNotNumber, CliShape, CliLanguage, CliParamCount, CliParamValue, CliRepeated,
    CliUnknownOption, CliUnknownFigure, CliNameFigure, CliNothingToWrite, CliNoDataTable, CliZoom, CliScale, CliRExtent,
    CliOutputFormat, CliCannotWrite, CliPresetUnknown, CliPresetWithParams, CliPresetShape,
    // downloads of a figure and of its table (web page)
    DownloadPng, DownloadCsv,
    // the correlation diagram (its menu entry is GraMnuCor): window and
    // dialog title
    SwTitle,
    // the four sweeps, as the dialog offers them
    SwKindSpinOrbit, SwKindParameter, SwKindMassNumber, SwKindBlend,
    // dialog labels
    SwLblSweep, SwLblParameter, SwLblFrom, SwLblTo, SwLblSteps, SwLblKinds, SwLblGap, SwGapDefaultNote,
    SwKindProtons, SwKindNeutrons, SwKindBoth,
    // axis titles of the swept quantity
    SwAxisSpinOrbit, SwAxisMassNumber, SwAxisBlend,
    // figure notes
    SwGapNote, SwGapNoteDefault, SwFailedSteps, SwPresentValue,
    // every step failed
    SwAllFailedTitle, SwAllFailedText,
    // refusals
    SwStepsOutOfRange, SwNotANumber, SwEqualEnds, SwNeedsWoodsSaxon, SwNoSpinOrbit, SwUnknownParameter,
    SwParameterRefused, SwMassOutOfRange, SwWeightOutOfRange, SwNoKind, SwGapNotPositive, SwRefusedTitle,
    Count_
};

/** \brief The text of id in language lang (1 Italian, 2 English; anything else
 *  is taken as Italian). */
const std::string& text(Txt id, std::int16_t lang);

/** \brief pattern with "%1", "%2", ... replaced by args in order. */
std::string fillText(const std::string& pattern, const std::vector<std::string>& args);

/** \brief Caption-table entry n (1..17) in language lang; empty for other n. */
const std::string& capTxt(int n, std::int16_t lang);

/** \brief Title of shape s (1..5) in language lang; empty for other s. */
const std::string& potTitle(int s, std::int16_t lang);

/** \brief Fills CapTxt (entries 0..20, 1..17 used) and PotTitle for model.Lang. */
void fillTexts(Model& model);

/** \brief Applies the language: when Lang differs from LangShown, fills the
 *  texts and sets LangShown := Lang. Returns true when it changed anything,
 *  so that the windows re-apply their captions exactly then. */
bool applyLanguage(Model& model);

/** \brief Caption and text of a failure of the bound-state search.
 *
 * Message 1: more than 20 roots for one (l, j); 2: more than 200 states for one
 * kind; 3: the bound states cannot hold all nucleons; 4: a radius (or a
 * diffuseness) of 0. kind is the kind's name in the language, l the partial
 * wave (message 1), count the capacity or the number of nucleons. */
struct MessageText {
    std::string caption;
    std::string text;
};
MessageText searchFailure(int message, std::int16_t lang, const std::string& kind, int l, int count);

} // namespace kerno

// The model state: everything the user chooses (nucleus, potential shape and
// parameters, language, display options) in one record. The application owns
// the single instance and hands it to every part by reference; a test builds a
// fresh one with `kerno::Model model;`.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace kerno {

/** Shape codes of the potential (PotType). */
namespace Shape {
constexpr std::int16_t InfiniteWell = 1;
constexpr std::int16_t FiniteWell = 2;
constexpr std::int16_t Oscillator = 3;
constexpr std::int16_t TruncatedOscillator = 4;
constexpr std::int16_t WoodsSaxon = 5;
} // namespace Shape

/** Languages (Lang). */
namespace Language {
constexpr std::int16_t Italian = 1;
constexpr std::int16_t English = 2;
} // namespace Language

/** \brief The model's input state with its start-up values.
 *
 * Integers are 16-bit as in every formula that reads them; flags are bool
 * (use flag16() where a formula computes with them as 0 / -1). ParTab and
 * ParLbl are indexed [p][s] with p = 0..6 and s = 0..5; index 0 of both stays
 * unused. */
struct Model {
    Model();

    // Nucleus
    std::int16_t ZPro = 20;
    std::int16_t NNeu = 20;
    std::int16_t ANuc = 40;
    std::int16_t ZProOld = 20;
    std::int16_t NNeuOld = 20;
    std::int16_t ANucOld = 40;

    // Potential shape
    std::int16_t PotType = Shape::WoodsSaxon;
    std::int16_t PotTypeOld = 0;
    bool SpinOrb = true;

    std::array<std::array<float, 6>, 7> ParTab{};
    std::array<std::array<std::string, 6>, 7> ParLbl{};

    // Language and texts of the current language
    std::int16_t Lang = Language::Italian;
    std::int16_t LangShown = 0;
    std::array<std::string, 21> CapTxt{};
    std::array<std::string, 6> PotTitle{};

    // Display options and status
    bool ResOK = false;
    bool SrcShow = false;
    bool UseCol = false;
    std::array<float, 4> ZoomFct{1.0f, 1.0f, 1.0f, 1.0f};
    std::array<float, 4> ZoomSav{1.0f, 1.0f, 1.0f, 1.0f};
    // r extent of the wave-function and density figures, as a multiple of the
    // radius R (within kRExtentMin..kRExtentMax; the plot stops at the end of
    // the solver's grid), and its copy for Cancel in the zoom dialog
    float RExtent = 1.5f;
    float RExtentSav = 1.5f;
    std::array<std::int16_t, 8> BarTile{0, 15, 16, 16, 16, 12, 13, 14};
    std::int16_t InpMode = 0;
    // Width and height of "A" in the window font; measured by the main window.
    std::int16_t ChrW = 1;
    std::int16_t ChrH = 1;

    /** Limits of RExtent: from the radius itself to beyond the end of every
     *  grid (a Woods-Saxon grid ends at most R + 16.1 d, a few radii out). */
    static constexpr float kRExtentMin = 1.0f;
    static constexpr float kRExtentMax = 8.0f;

    /** Number of parameters of the shape in force: 3, or 6 for Woods-Saxon. */
    int parameterCount() const { return PotType == Shape::WoodsSaxon ? 6 : 3; }
};

} // namespace kerno

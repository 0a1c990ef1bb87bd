// Sweeps for the correlation diagram: the bound levels of a nucleus followed
// while one quantity (the spin-orbit scale, one parameter of the shape, the
// mass number along the valley of stability, or the weight of the
// Woods-Saxon well in an oscillator-to-Woods-Saxon blend) runs from a start
// to an end value. A sweep calculates on its own copies of the model, the
// results and the work tables: the user's model and results never change.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kerno {

struct Model;

/** The quantity a sweep varies. */
enum class SweepKind {
    SpinOrbit,            ///< scale s of both spin-orbit strengths (Woods-Saxon)
    Parameter,            ///< one parameter of the shape in force
    MassNumber,           ///< A along the valley of stability, default parameters
    OscillatorToWoodsSaxon ///< weight t of (1 - t) oscillator + t Woods-Saxon
};

/** \brief What to sweep and how to draw it. */
struct SweepSettings {
    static constexpr int MinSteps = 2;
    static constexpr int MaxSteps = 400;
    static constexpr int DefaultSteps = 60;

    SweepKind kind = SweepKind::SpinOrbit;
    int param = 1;       ///< row of ParTab in the shape's column (Parameter only)
    double from = 0.0;
    double to = 1.0;
    int steps = DefaultSteps;
    bool protons = true;
    bool neutrons = true;
    /** Gaps wider than this (MeV) are labelled; empty: a quarter of the
     *  oscillator quantum of the nucleus at each edge. */
    std::optional<double> gap;
};

/** \brief Why a sweep cannot be drawn (None when it can). */
enum class SweepFault {
    None,
    StepsOutOfRange,   ///< steps outside 2..400
    NotANumber,        ///< start or end not a finite number
    EqualEnds,         ///< start = end
    NeedsWoodsSaxon,   ///< spin-orbit sweep of another shape
    NoSpinOrbit,       ///< both spin-orbit strengths of the model are 0
    UnknownParameter,  ///< no such parameter in the shape
    ParameterRefused,  ///< an end value the parameter dialog refuses (see reason)
    MassOutOfRange,    ///< an end whose nucleus the nucleus dialog refuses (see reason)
    WeightOutOfRange,  ///< a blend weight outside 0..1
    NoKind,            ///< neither protons nor neutrons
    GapNotPositive     ///< a gap threshold not above 0
};

/** \brief A sweep refused: the fault, and for ParameterRefused and
 *  MassOutOfRange the text of the dialog's own refusal. */
struct SweepCheck {
    SweepFault fault = SweepFault::None;
    std::string reason;
    explicit operator bool() const { return fault != SweepFault::None; }
};

/** \brief Checks a sweep of the model; the texts in the model's language. */
SweepCheck checkSweep(const Model& model, const SweepSettings& s);

/** \brief The refusal as one message in language lang. */
std::string sweepFaultText(const SweepCheck& check, std::int16_t lang);

/** \brief Proton number on the valley of stability for mass number A:
 *  A / (1.98 + 0.0155 A^(2/3)), rounded (halves to even). */
int stableZ(int A);

/** \brief Oscillator quantum hbar omega = 41 A^(-1/3) MeV (0 for A <= 0). */
double oscillatorQuantum(int A);

/** \brief Swept value of step k = 0..steps-1 (the ends exactly; a mass
 *  number rounded to a whole number). */
double sweepValue(const SweepSettings& s, int k);

/** \brief The model of step k: a copy of the user's model with the swept
 *  quantity set (the blend shape for the oscillator-to-Woods-Saxon sweep). */
Model sweepStepModel(const Model& model, const SweepSettings& s, int k);

/** \brief Where the model stands on the sweep's axis, if it does: s = 1, the
 *  parameter's value, A, or t = 1 (0) for a Woods-Saxon (oscillator) model
 *  with the default parameters of its nucleus. */
std::optional<double> sweepPresentValue(const Model& model, const SweepSettings& s);

/** \brief Default start and end of a sweep of the model (dialog and command line). */
std::pair<double, double> sweepDefaultRange(const Model& model, SweepKind kind, int param);

/** \brief Name of the parameter in row p of the shape, as the dialog shows it
 *  without mark-up (Vp0, Vn0, Vpso, Vnso, R0, d). */
std::string parameterName(const Model& model, int p);

/** \brief The row of a parameter named as parameterName gives it (any case),
 *  or 0. */
int parameterByName(const Model& model, const std::string& name);

/** \brief One state (l, j, n) of one kind followed through the sweep. */
struct SweepLevel {
    std::int16_t l = 0;
    std::int16_t twoJ = 1;
    std::int16_t n = 1;
    /** Energy at every step; NaN where the state is not bound or the step failed. */
    std::vector<float> E;
};

/** \brief A shell gap at one step: between the levels at lower and upper, with
 *  below states (the sum of the degeneracies) under it. */
struct ShellGap {
    double lower = 0.0;
    double upper = 0.0;
    int below = 0;
};

/** \brief The outcome of a sweep. */
struct SweepResult {
    SweepSettings settings;
    bool spinOrb = true;                 ///< levels carry j (and count 2j + 1)
    std::vector<double> x;               ///< swept value of each step
    std::vector<std::int16_t> Z, N;      ///< nucleus of each step
    std::vector<int> failure;            ///< 0, or the calculation's message 1..4
    /** Levels per kind (1 protons, 2 neutrons), in order of first appearance,
     *  each kind's first step by energy. */
    std::array<std::vector<SweepLevel>, 3> levels;

    int steps() const { return int(x.size()); }
    int failedSteps() const;
    /** First (last) step that was calculated, or -1. */
    int firstGoodStep() const;
    int lastGoodStep() const;
    /** Gap threshold at step k: the setting, or a quarter of the oscillator
     *  quantum of that step's nucleus. */
    double gapThreshold(int k) const;
    /** Gaps wider than the threshold between the bound levels of kind at step k,
     *  from the bottom up. */
    std::vector<ShellGap> gaps(int kind, int k) const;
    /** Whether the kind takes part (a setting) and has a level. */
    bool shows(int kind) const;
};

/** \brief Runs the sweep: one calculation per step on private copies. */
SweepResult runSweep(const Model& model, const SweepSettings& s);

/** \brief The name of the swept quantity as a column heading: s, the
 *  parameter's name, A or t. */
std::string sweepColumnName(const Model& model, const SweepSettings& s);

} // namespace kerno

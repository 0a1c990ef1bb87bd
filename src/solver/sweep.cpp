/*
 * Checks, builds and runs sweeps of a model for the correlation diagram. checkSweep refuses bad
 * settings. sweepValue turns a step index into the swept value, and setStep writes that value into
 * a model copy. runSweep repeats this for every step on one private Model, Results and SolverWork.
 * After each step it runs BoundSearch and files each bound state under its (l, 2j, n) key in one
 * SweepLevel per kind, padding with NaN where a state is absent. It finally reorders the levels by
 * first appearance. The SweepResult methods then read failures and shell gaps from the stored
 * energies.
 */
#include "solver/sweep.h"

#include "model/commands.h"
#include "model/defaults.h"
#include "model/model.h"
#include "model/numconv.h"
#include "model/texts.h"
#include "solver/boundsearch.h"
#include "solver/results.h"
#include "solver/solverwork.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <tuple>

namespace kerno {

namespace {

// Line of beta stability of the semi-empirical mass formula (the balance of
// the Coulomb and symmetry terms): Z = A / (1.98 + 0.0155 A^(2/3)).
constexpr double kStabilityA = 1.98;
constexpr double kStabilityB = 0.0155;
// Oscillator quantum of the nuclear mean field, 41 A^(-1/3) MeV (Bohr and
// Mottelson, Nuclear Structure I, ch. 2); gaps above a quarter of it count.
constexpr double kHbarOmega = 41.0;
constexpr double kGapFraction = 0.25;

bool finite(double v) { return std::isfinite(v); }

/** Fills the model's column of the shape in force with its defaults for the
 *  model's nucleus, as a shape command after a nucleus edit does. */
void refillDefaults(Model& m)
{
    m.ANucOld = -1;
    applyDefaultRule(m);
    m.SpinOrb = spinOrbitInForce(m);
}

// Row p of the shape's column lands at index p - 1, which the parameter check in checkSweep relies
// on when it replaces one end value.
std::vector<double> shapeValues(const Model& m)
{
    std::vector<double> v;
    for (int p = 1; p <= m.parameterCount(); ++p)
        v.push_back(m.ParTab[std::size_t(p)][std::size_t(m.PotType)]);
    return v;
}

/** The nucleus of mass number A on the valley of stability. */
NucleusCheck massCheck(double A)
{
    // The negated test also catches NaN, which fails both comparisons and, not being below 1, is
    // reported as NTooLarge; A = 0.4 gives NoNucleons.
    if (!(A >= 1.0 && A <= 32767.0))
        return A < 1.0 ? NucleusCheck::NoNucleons : NucleusCheck::NTooLarge;
    const int a = int(roundHalfEven(A));
    const int z = stableZ(a);
    return checkNucleus(z, a - z);
}

} // namespace

int stableZ(int A)
{
    if (A <= 0)
        return 0;
    // For A = 208: 208^(2/3) ≈ 35.11, times 0.0155 ≈ 0.544, denominator ≈ 2.524, 208 / 2.524 ≈
    // 82.4, so Z = 82; A = 16 gives 16 / 2.078 ≈ 7.7, so Z = 8.
    return int(roundHalfEven(A / (kStabilityA + kStabilityB * std::pow(double(A), 2.0 / 3.0))));
}

// For A = 208 this is 41 / 5.925 ≈ 6.92 MeV.
double oscillatorQuantum(int A) { return A > 0 ? kHbarOmega * std::pow(double(A), -1.0 / 3.0) : 0.0; }

std::string parameterName(const Model& model, int p)
{
    if (p < 1 || p > model.parameterCount() || model.PotType < 1 || model.PotType > 5)
        return {};
    std::string name;
    // Drops the mark-up characters, so a label such as V_{pso} becomes Vpso; out-of-range rows or
    // shapes give an empty name.
    for (char c : model.ParLbl[std::size_t(p)][std::size_t(model.PotType)])
        if (c != '_' && c != '{' && c != '}')
            name += c;
    return name;
}

int parameterByName(const Model& model, const std::string& name)
{
    const auto lower = [](std::string s) {
        for (char& c : s)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        return s;
    };
    // Both sides are lower-cased, so the match ignores case; the first matching row wins and 0,
    // never a valid row, means none.
    for (int p = 1; p <= model.parameterCount(); ++p)
        if (lower(parameterName(model, p)) == lower(name))
            return p;
    return 0;
}

SweepCheck checkSweep(const Model& model, const SweepSettings& s)
{
    const auto refuse = [](SweepFault f, std::string reason = {}) { return SweepCheck{f, std::move(reason)}; };
    // The first failing check decides the fault, so an out-of-range step count hides every other
    // problem.
    if (s.steps < SweepSettings::MinSteps || s.steps > SweepSettings::MaxSteps)
        return refuse(SweepFault::StepsOutOfRange);
    if (!finite(s.from) || !finite(s.to))
        return refuse(SweepFault::NotANumber);
    if (s.from == s.to)
        return refuse(SweepFault::EqualEnds);
    if (!s.protons && !s.neutrons)
        return refuse(SweepFault::NoKind);
    // An empty gap passes; a given one must be finite and above zero.
    if (s.gap && !(*s.gap > 0.0 && finite(*s.gap)))
        return refuse(SweepFault::GapNotPositive);
    switch (s.kind) {
    case SweepKind::SpinOrbit:
        if (model.PotType != Shape::WoodsSaxon)
            return refuse(SweepFault::NeedsWoodsSaxon);
        // The sweep scales these two strengths by s, so with both zero every step would be the
        // same.
        if (model.ParTab[3][5] == 0.0f && model.ParTab[4][5] == 0.0f)
            return refuse(SweepFault::NoSpinOrbit);
        break;
    case SweepKind::Parameter: {
        if (s.param < 1 || s.param > model.parameterCount() || model.PotType < 1 || model.PotType > 5)
            return refuse(SweepFault::UnknownParameter);
        // each end as the parameter dialog would take it, the others as they are
        for (double v : {s.from, s.to}) {
            std::vector<double> values = shapeValues(model);
            values[std::size_t(s.param - 1)] = v;
            if (const Refusal r = checkParameters(model.PotType, values))
                return refuse(SweepFault::ParameterRefused, text(r.reason, model.Lang));
        }
        break;
    }
    case SweepKind::MassNumber:
        for (double A : {s.from, s.to})
            if (const Refusal r = nucleusRefusal(massCheck(A)))
                return refuse(SweepFault::MassOutOfRange, text(r.reason, model.Lang));
        // Ends such as 39.6 and 40.4 both round to A = 40 and are refused here, though they passed
        // the equality test above.
        if (roundHalfEven(s.from) == roundHalfEven(s.to))
            return refuse(SweepFault::EqualEnds);
        break;
    case SweepKind::OscillatorToWoodsSaxon:
        if (!(s.from >= 0.0 && s.from <= 1.0 && s.to >= 0.0 && s.to <= 1.0))
            return refuse(SweepFault::WeightOutOfRange);
        break;
    }
    return {};
}

std::string sweepFaultText(const SweepCheck& check, std::int16_t lang)
{
    switch (check.fault) {
    case SweepFault::None: return {};
    case SweepFault::StepsOutOfRange: return text(Txt::SwStepsOutOfRange, lang);
    case SweepFault::NotANumber: return text(Txt::SwNotANumber, lang);
    case SweepFault::EqualEnds: return text(Txt::SwEqualEnds, lang);
    case SweepFault::NeedsWoodsSaxon: return text(Txt::SwNeedsWoodsSaxon, lang);
    case SweepFault::NoSpinOrbit: return text(Txt::SwNoSpinOrbit, lang);
    case SweepFault::UnknownParameter: return text(Txt::SwUnknownParameter, lang);
    // The dialog's own refusal text is appended after the sweep's message.
    case SweepFault::ParameterRefused: return text(Txt::SwParameterRefused, lang) + check.reason;
    case SweepFault::MassOutOfRange: return text(Txt::SwMassOutOfRange, lang) + check.reason;
    case SweepFault::WeightOutOfRange: return text(Txt::SwWeightOutOfRange, lang);
    case SweepFault::NoKind: return text(Txt::SwNoKind, lang);
    case SweepFault::GapNotPositive: return text(Txt::SwGapNotPositive, lang);
    }
    return {};
}

double sweepValue(const SweepSettings& s, int k)
{
    // With at least 1 as divisor, a single step cannot divide by zero, and k at or past the last
    // step gives the end exactly. Example: from 16 to 208 in 4 steps: last = 3, step 1 gives 16 +
    // 192 / 3 = 80, step 2 gives 144.
    const int last = std::max(1, s.steps - 1);
    double v = (k <= 0) ? s.from : (k >= last ? s.to : s.from + (s.to - s.from) * double(k) / double(last));
    if (s.kind == SweepKind::MassNumber)
        v = roundHalfEven(v);
    return v;
}

namespace {

/** Writes step k's value into a model that started as a copy of the user's. */
void setStep(Model& m, const Model& user, const SweepSettings& s, double v)
{
    switch (s.kind) {
    case SweepKind::SpinOrbit:
        // Scales the user's strengths, not the step model's, so reusing one model across steps
        // never compounds the factor.
        m.ParTab[3][5] = toSingle(v * double(user.ParTab[3][5]));
        m.ParTab[4][5] = toSingle(v * double(user.ParTab[4][5]));
        // at s = 0 the two j of each l coincide but stay two curves
        m.SpinOrb = true;
        break;
    case SweepKind::Parameter: {
        const int shape = user.PotType;
        // Only the swept row is written; the other rows keep whatever the step model holds.
        m.ParTab[std::size_t(s.param)][std::size_t(shape)] = toSingle(v);
        if (shape == Shape::WoodsSaxon) {
            // Row 6 is kept at or above constants::MinDiffuseness; the negated test also replaces
            // NaN.
            if (s.param == 6 && !(m.ParTab[6][5] >= float(constants::MinDiffuseness)))
                m.ParTab[6][5] = toSingle(constants::MinDiffuseness);
            // Spin-orbit is on if the user had it or if one of rows 3 and 4 is being swept.
            m.SpinOrb = user.SpinOrb || s.param == 3 || s.param == 4;
        }
        break;
    }
    case SweepKind::MassNumber: {
        // sweepValue already rounded v, so the cast is exact; the nucleus sits on the valley of
        // stability and the shape's defaults are refilled for it.
        const int A = int(v);
        const int Z = stableZ(A);
        m.ZPro = std::int16_t(Z);
        m.NNeu = std::int16_t(A - Z);
        m.ANuc = std::int16_t(A);
        refillDefaults(m);
        break;
    }
    case SweepKind::OscillatorToWoodsSaxon: {
        // both wells with the defaults of the nucleus
        m.ANuc = toInt16Sat(double(m.ZPro) + double(m.NNeu));
        m.PotType = Shape::Oscillator;
        refillDefaults(m);
        m.PotType = Shape::WoodsSaxon;
        refillDefaults(m);
        m.PotType = Shape::OscillatorToWoodsSaxon;
        m.BlendWS = float(v);
        m.SpinOrb = true;
        break;
    }
    }
    // The step model holds no results of its own yet.
    m.ResOK = false;
    m.SrcShow = false;
}

} // namespace

Model sweepStepModel(const Model& model, const SweepSettings& s, int k)
{
    Model m = model;
    setStep(m, model, s, sweepValue(s, k));
    return m;
}

std::optional<double> sweepPresentValue(const Model& model, const SweepSettings& s)
{
    switch (s.kind) {
    case SweepKind::SpinOrbit:
        // The unscaled strengths are the point s = 1.
        return 1.0;
    case SweepKind::Parameter:
        if (s.param >= 1 && s.param <= model.parameterCount() && model.PotType >= 1 && model.PotType <= 5)
            return double(model.ParTab[std::size_t(s.param)][std::size_t(model.PotType)]);
        return std::nullopt;
    case SweepKind::MassNumber:
        return double(model.ZPro) + double(model.NNeu);
    case SweepKind::OscillatorToWoodsSaxon: {
        if (model.PotType != Shape::Oscillator && model.PotType != Shape::WoodsSaxon)
            return std::nullopt;
        // A copy refilled with the nucleus's defaults must match every parameter exactly; any
        // difference puts the model off the blend axis.
        Model d = model;
        d.ANuc = toInt16Sat(double(d.ZPro) + double(d.NNeu));
        refillDefaults(d);
        for (int p = 1; p <= model.parameterCount(); ++p)
            if (d.ParTab[std::size_t(p)][std::size_t(model.PotType)]
                != model.ParTab[std::size_t(p)][std::size_t(model.PotType)])
                return std::nullopt;
        return model.PotType == Shape::WoodsSaxon ? 1.0 : 0.0;
    }
    }
    return std::nullopt;
}

std::pair<double, double> sweepDefaultRange(const Model& model, SweepKind kind, int param)
{
    switch (kind) {
    case SweepKind::SpinOrbit:
    case SweepKind::OscillatorToWoodsSaxon:
        return {0.0, 1.0};
    case SweepKind::MassNumber:
        return {16.0, 208.0};
    case SweepKind::Parameter: {
        if (param < 1 || param > model.parameterCount() || model.PotType < 1 || model.PotType > 5)
            return {0.0, 1.0};
        const double v = model.ParTab[std::size_t(param)][std::size_t(model.PotType)];
        const bool spinOrbit = model.PotType == Shape::WoodsSaxon && (param == 3 || param == 4);
        // A zero or non-finite value gives no scale to work from, so a fixed range is used.
        if (v == 0.0 || !finite(v))
            return {0.0, spinOrbit ? constants::DefaultSpinOrbit : 1.0};
        // a strength from nothing to twice its value; other parameters by half either way
        if (spinOrbit)
            return {0.0, 2.0 * v};
        // For v = 1.27 the range is about 0.635 to 1.905, each end passed through toSingle.
        return {double(toSingle(0.5 * v)), double(toSingle(1.5 * v))};
    }
    }
    return {0.0, 1.0};
}

std::string sweepColumnName(const Model& model, const SweepSettings& s)
{
    switch (s.kind) {
    case SweepKind::SpinOrbit: return "s";
    case SweepKind::Parameter: return parameterName(model, s.param);
    case SweepKind::MassNumber: return "A";
    case SweepKind::OscillatorToWoodsSaxon: return "t";
    }
    return "x";
}

int SweepResult::failedSteps() const
{
    return int(std::count_if(failure.begin(), failure.end(), [](int f) { return f != 0; }));
}

int SweepResult::firstGoodStep() const
{
    for (int k = 0; k < steps(); ++k)
        if (failure[std::size_t(k)] == 0)
            return k;
    return -1;
}

int SweepResult::lastGoodStep() const
{
    for (int k = steps() - 1; k >= 0; --k)
        if (failure[std::size_t(k)] == 0)
            return k;
    return -1;
}

double SweepResult::gapThreshold(int k) const
{
    // A set gap applies to every step; otherwise the threshold follows each step's nucleus, and k
    // out of range gives 0.
    if (settings.gap)
        return *settings.gap;
    if (k < 0 || k >= steps())
        return 0.0;
    // For Z = 82, N = 126 the quantum is about 6.92 MeV, so gaps above about 1.73 MeV count.
    return kGapFraction * oscillatorQuantum(Z[std::size_t(k)] + N[std::size_t(k)]);
}

bool SweepResult::shows(int kind) const
{
    const bool chosen = kind == 1 ? settings.protons : settings.neutrons;
    // The range check comes before the index, so kinds outside 1..2 return false without reading
    // levels.
    return chosen && kind >= 1 && kind <= 2 && !levels[std::size_t(kind)].empty();
}

std::vector<ShellGap> SweepResult::gaps(int kind, int k) const
{
    std::vector<ShellGap> out;
    if (kind < 1 || kind > 2 || k < 0 || k >= steps() || failure[std::size_t(k)] != 0)
        return out;
    std::vector<std::pair<float, int>> bound;
    for (const SweepLevel& lv : levels[std::size_t(kind)]) {
        const float e = lv.E[std::size_t(k)];
        if (!std::isnan(e))
            bound.emplace_back(e, spinOrb ? lv.twoJ + 1 : 2 * (2 * lv.l + 1));
    }
    // A stable sort keeps levels of equal energy in their stored order.
    std::stable_sort(bound.begin(), bound.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    const double threshold = gapThreshold(k);
    int below = 0;
    for (std::size_t i = 0; i + 1 < bound.size(); ++i) {
        // below sums the degeneracies up to and including level i; levels of 2 and 6 followed by a
        // wide gap give below = 8.
        below += bound[i].second;
        if (double(bound[i + 1].first) - double(bound[i].first) > threshold)
            out.push_back({bound[i].first, bound[i + 1].first, below});
    }
    return out;
}

SweepResult runSweep(const Model& model, const SweepSettings& s)
{
    SweepResult r;
    r.settings = s;
    // The count is clamped, so unchecked settings still run, and the stored settings carry the
    // clamped count that sweepValue reads.
    const int K = std::clamp(s.steps, SweepSettings::MinSteps, SweepSettings::MaxSteps);
    r.settings.steps = K;

    // private copies: the user's model, results and work tables stay as they are
    Model m = model;
    Results results;
    SolverWork work;
    using Key = std::tuple<std::int16_t, std::int16_t, std::int16_t>;
    // Slot 0 of these arrays is unused; per kind the map gives each (l, 2j, n) key its position in
    // r.levels.
    std::array<std::map<Key, std::size_t>, 3> index;
    std::array<std::vector<std::pair<int, float>>, 3> firstSeen; // step and energy of first appearance

    for (int k = 0; k < K; ++k) {
        const double v = sweepValue(r.settings, k);
        setStep(m, model, r.settings, v);
        r.x.push_back(v);
        r.Z.push_back(m.ZPro);
        r.N.push_back(m.NNeu);
        // Whether levels carry j is taken from the first step only.
        if (k == 0)
            r.spinOrb = m.SpinOrb;
        const SearchOutcome out = BoundSearch(m, results, work);
        // A failed step records at least 1, so 0 always means success.
        r.failure.push_back(out.ok ? 0 : std::max(1, out.message));
        // Every known level first gets NaN for this step, keeping all energy vectors k + 1 long;
        // bound states overwrite their entry below.
        for (auto& kindLevels : r.levels)
            for (SweepLevel& lv : kindLevels)
                lv.E.push_back(std::numeric_limits<float>::quiet_NaN());
        if (!out.ok)
            continue;
        for (std::size_t kind = 1; kind <= 2; ++kind) {
            for (int i = 1; i <= results.NStates[kind]; ++i) {
                const Key key{results.QNum[kind][1][std::size_t(i)], results.QNum[kind][2][std::size_t(i)],
                              results.QNum[kind][3][std::size_t(i)]};
                auto it = index[kind].find(key);
                if (it == index[kind].end()) {
                    SweepLevel lv;
                    std::tie(lv.l, lv.twoJ, lv.n) = key;
                    // A level first seen at step k gets NaN for steps 0 to k - 1.
                    lv.E.assign(std::size_t(k) + 1, std::numeric_limits<float>::quiet_NaN());
                    it = index[kind].emplace(key, r.levels[kind].size()).first;
                    r.levels[kind].push_back(std::move(lv));
                    // firstSeen runs parallel to r.levels by index, holding the step and energy
                    // where each level first appeared.
                    firstSeen[kind].emplace_back(k, results.EBound[kind][std::size_t(i)]);
                }
                r.levels[kind][it->second].E[std::size_t(k)] = results.EBound[kind][std::size_t(i)];
            }
        }
    }

    // order: by the step of first appearance, then by energy there
    for (std::size_t kind = 1; kind <= 2; ++kind) {
        std::vector<std::size_t> order(r.levels[kind].size());
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        const auto& seen = firstSeen[kind];
        // Pairs compare by step, then energy; the stable sort leaves exact ties in discovery
        // order.
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return seen[a] < seen[b]; });
        std::vector<SweepLevel> sorted;
        sorted.reserve(order.size());
        for (std::size_t i : order)
            sorted.push_back(std::move(r.levels[kind][i]));
        r.levels[kind] = std::move(sorted);
    }
    return r;
}

} // namespace kerno

#include "model/presets.h"

#include "model/defaults.h"
#include "model/model.h"
#include "model/numconv.h"
#include "model/wssetsdata.h"

#include <cmath>
#include <cstdlib>

namespace kerno {

namespace {

using wsdata::SourceSet;

constexpr int kKinds = 2;

// The forms the data document may name; the build refuses any other.
constexpr bool is(const char* field, std::string_view value) { return std::string_view(field) == value; }

constexpr bool validTable()
{
    for (const SourceSet& s : wsdata::kSourceSets) {
        if (!is(s.depth, "linear") && !is(s.depth, "lane") && !is(s.depth, "isospin"))
            return false;
        if (!is(s.so, "ls") && !is(s.so, "lambda"))
            return false;
        if (!is(s.sodepth, "kind") && !is(s.sodepth, "bare"))
            return false;
        if (!(s.r0p > 0.0 && s.r0n > 0.0 && s.a > 0.0))
            return false;
    }
    return true;
}
static_assert(validTable(), "data/woods-saxon-sets.md: a set names an unknown form or a radius that is not positive");

const SourceSet* sourceSet(int id)
{
    return isPublishedSet(id) ? &wsdata::kSourceSets[id - 1] : nullptr;
}

/** Central depth V_tau of kind (1 protons, 2 neutrons) in the set's own form,
 *  before any change of radius. */
double centralDepth(const SourceSet& s, int kind, int Z, int N)
{
    const double A = Z + N;
    const double I = (N - Z) / A;           // neutron excess
    const double sign = kind == 1 ? 1.0 : -1.0; // the isovector term deepens the minority's well
    if (is(s.depth, "linear"))
        return s.V0 + sign * s.iso * I;
    if (is(s.depth, "lane"))
        return s.V0 * (1.0 + sign * s.iso * I);
    // Isospin coupling of the nucleon with the rest of the nucleus (the core):
    // V = V0 [1 - 4 kappa <t.T_core> / A]. The nucleus, in its lowest isospin
    // T = |N - Z|/2, is the nucleon coupled to a core with one nucleon of its
    // kind fewer, T_core = |N_core - Z_core|/2, so that
    // <t.T_core> = [T(T+1) - T_core(T_core+1) - 3/4] / 2. For N > Z this is
    // V0 [1 + kappa (N - Z + 3)/A] for protons and V0 [1 - kappa (N - Z - 1)/A]
    // for neutrons; for N = Z both are V0 (1 + 3 kappa/A); Z > N mirrors N > Z.
    const double T = std::abs(N - Z) / 2.0;
    const int zCore = kind == 1 ? Z - 1 : Z;
    const int nCore = kind == 2 ? N - 1 : N;
    const double Tc = std::abs(nCore - zCore) / 2.0;
    const double tDotT = (T * (T + 1.0) - Tc * (Tc + 1.0) - 0.75) / 2.0;
    return s.V0 * (1.0 - 4.0 * s.iso * tDotT / A);
}

/** Kerno's spin-orbit strength of kind from the set's own term. Kerno's term
 *  is (sigma.l) 2 Vso (1/r) df/dr, with sigma.l = 2 l.s = l for j = l + 1/2
 *  and -(l + 1) for j = l - 1/2. depth is the kind's central depth V_tau. */
double spinOrbitStrength(const SourceSet& s, int kind, int Z, int N, double depth)
{
    const double A = Z + N;
    const double I = (N - Z) / A;
    const double V = is(s.sodepth, "bare") ? s.V0 : depth;
    const double coefficient = kind == 1 ? s.lp : s.ln;
    if (is(s.so, "ls")) {
        // c V r0^2 (1/r) df/dr (l.s) = (c/2) V r0^2 (1/r) df/dr (sigma.l),
        // so 2 Vso = (c/2) V r0^2.
        const double r0 = kind == 1 ? s.r0p : s.r0n;
        return coefficient * V * r0 * r0 / 4.0;
    }
    // lambda (hbar/2 mu c)^2 V (1/r) df/dr (sigma.l), so 2 Vso = lambda
    // (hbar c / 2 mu c^2)^2 V, with the reduced mass mu = M (A - 1)/A of the
    // nucleon against the rest of the nucleus. A lone nucleon (A = 1) has no
    // rest to share its motion with: its own mass is taken there.
    const double lambda = coefficient * (1.0 + s.liso * I);
    const double massRatio = A > 1.0 ? A / (A - 1.0) : 1.0; // M / mu
    const double length = wsdata::HbarC / (2.0 * wsdata::NucleonMass) * massRatio; // fm
    return lambda / 2.0 * length * length * V;
}

struct Words {
    const char* it;
    const char* en;
    const char* of(std::int16_t lang) const { return lang == Language::English ? en : it; }
};
constexpr Words kLineLabel{"Parametrizzazione", "Parameter set"};
constexpr Words kDefaultName{"predefinita di Kerno", "Kerno default"};
constexpr Words kCustomName{"personalizzata", "custom"};

} // namespace

int parameterSetCount() { return wsdata::kSourceSetCount + 1; }

bool isPublishedSet(int id) { return id >= 1 && id <= wsdata::kSourceSetCount; }

std::string parameterSetKey(int id)
{
    if (id == ParSet::KernoDefault)
        return "kerno-default";
    if (id == ParSet::Custom)
        return "custom";
    const SourceSet* s = sourceSet(id);
    return s ? s->key : std::string();
}

std::optional<std::int16_t> parameterSetByKey(std::string_view key)
{
    for (int id = 0; id < parameterSetCount(); ++id)
        if (parameterSetKey(id) == key)
            return std::int16_t(id);
    return std::nullopt;
}

std::string parameterSetName(int id, std::int16_t lang)
{
    if (id == ParSet::KernoDefault)
        return kDefaultName.of(lang);
    if (const SourceSet* s = sourceSet(id))
        return s->name;
    return kCustomName.of(lang);
}

std::string parameterSetSource(int id)
{
    const SourceSet* s = sourceSet(id);
    return s ? s->source : std::string();
}

std::string parameterSetLabel(std::int16_t lang) { return kLineLabel.of(lang); }

std::string parameterSetLine(const Model& model)
{
    if (model.PotType != Shape::WoodsSaxon)
        return {};
    return parameterSetLabel(model.Lang) + ": " + parameterSetName(model.ParSet, model.Lang);
}

std::array<double, 6> parameterSetValues(int id, int Z, int N)
{
    const SourceSet* s = sourceSet(id);
    if (!s || Z + N < 1)
        return {constants::DefaultDepth,     constants::DefaultDepth, constants::DefaultSpinOrbit,
                constants::DefaultSpinOrbit, defaultRadius(Z + N),    constants::DefaultDiffuseness};
    std::array<double, 6> v{};
    for (int kind = 1; kind <= kKinds; ++kind) {
        const double depth = centralDepth(*s, kind, Z, N);
        v[std::size_t(kind - 1)] = depth;
        v[std::size_t(kind + 1)] = spinOrbitStrength(*s, kind, Z, N, depth);
    }
    // One radius for both kinds: the proton radius, which is also the Coulomb
    // radius of the sets that name one. A larger neutron radius is made up for
    // by a deeper neutron well, V R^(3/2) kept (the spin-orbit strengths stay
    // with the sources' depths).
    v[1] *= std::pow(s->r0n / s->r0p, 1.5);
    v[4] = s->r0p * std::cbrt(double(Z + N));
    v[5] = s->a;
    return v;
}

bool applyParameterSet(Model& model, int id)
{
    if (id < 0 || id >= parameterSetCount())
        return false;
    const std::array<double, 6> v = parameterSetValues(id, model.ZPro, model.NNeu);
    for (std::size_t p = 1; p <= v.size(); ++p)
        model.ParTab[p][5] = toSingle(v[p - 1]);
    model.ParSet = std::int16_t(id);
    model.SpinOrb = spinOrbitInForce(model);
    model.ResOK = false;
    return true;
}

} // namespace kerno

#include "model/commands.h"

#include "model/defaults.h"
#include "model/model.h"
#include "model/numconv.h"

#include <algorithm>
#include <cmath>

namespace kerno {

namespace {
// the last element of the symbol table
constexpr double MaxProtons = 111;
} // namespace

NucleusCheck checkNucleus(double z, double n)
{
    // NaN fails every comparison: it is refused as a Z (or N) out of range.
    const double zr = roundHalfEven(z);
    const double nr = roundHalfEven(n);
    if (zr < 0.0)
        return NucleusCheck::ZNegative;
    if (!(zr <= double(MaxProtons)))
        return NucleusCheck::ZTooLarge;
    if (nr < 0.0)
        return NucleusCheck::NNegative;
    if (!(zr + nr <= 32767.0))
        return NucleusCheck::NTooLarge;
    if (zr + nr == 0.0)
        return NucleusCheck::NoNucleons;
    return NucleusCheck::Ok;
}

Refusal nucleusRefusal(NucleusCheck check)
{
    switch (check) {
    case NucleusCheck::Ok: return {};
    case NucleusCheck::ZNegative: return {1, Txt::NucleusZNegative};
    case NucleusCheck::ZTooLarge: return {1, Txt::NucleusZTooLarge};
    case NucleusCheck::NNegative: return {2, Txt::NucleusNNegative};
    case NucleusCheck::NTooLarge: return {2, Txt::NucleusNTooLarge};
    case NucleusCheck::NoNucleons: return {1, Txt::NucleusNoNucleons};
    }
    return {};
}

Refusal checkParameters(std::int16_t shape, const std::vector<double>& values)
{
    if (shape < 1 || shape > 5)
        return {};
    const bool ws = shape == Shape::WoodsSaxon;
    const int radius = ws ? 5 : 3;
    const int count = std::min(int(values.size()), ws ? 6 : 3);
    for (int i = 1; i <= count; ++i) {
        const double v = values[std::size_t(i - 1)];
        // The panels show a parameter in four digits before the point: a
        // value they cannot show (NaN included) is no well a student can
        // reason about, and the search would fail with an untrue message.
        if (!(std::abs(v) < kParameterLimit))
            return {i, Txt::ParValueTooLarge};
        if ((i == 1 || i == 2) && v < 0.0)
            return {i, Txt::ParDepthNegative};
        // judged as stored: a radius too small for single precision becomes 0
        if (i == radius && !(toSingle(v) > 0.0f))
            return {i, Txt::ParRadiusNotPositive};
    }
    return {};
}

NucleusApplied applyNucleus(Model& model, double z, double n)
{
    NucleusApplied result;
    result.check = checkNucleus(z, n);
    if (result.check != NucleusCheck::Ok)
        return result;
    model.NNeuOld = model.NNeu;
    model.ZProOld = model.ZPro;
    model.ANucOld = model.ANuc;
    model.ZPro = *toInt16(z);
    model.NNeu = *toInt16(n);
    model.ANuc = *addInt16(model.ZPro, model.NNeu);
    if (model.ANuc != model.ANucOld)
        result.defaultsRefilled = applyDefaultRule(model);
    model.ResOK = false;
    return result;
}

void applyParameters(Model& model, const std::vector<double>& values)
{
    const int s = model.PotType;
    if (s >= 1 && s <= 4) {
        for (int i = 1; i <= 3 && i <= int(values.size()); ++i)
            model.ParTab[i][s] = toSingle(values[i - 1]);
    } else if (s == 5) {
        for (int i = 1; i <= 6 && i <= int(values.size()); ++i)
            model.ParTab[i][5] = toSingle(values[i - 1]);
        // "not above" rather than "below" so that a NaN entry is mended too
        if (!(model.ParTab[6][5] >= float(constants::MinDiffuseness)))
            model.ParTab[6][5] = toSingle(constants::MinDiffuseness);
    }
    // the spin-orbit term is off exactly when both strengths are zero
    model.SpinOrb = spinOrbitInForce(model);
    model.ResOK = false;
}

bool selectShape(Model& model, std::int16_t s)
{
    if (s < 1 || s > 5)
        return false;
    model.PotTypeOld = model.PotType;
    model.PotType = s;
    const bool refilled = applyDefaultRule(model);
    // On for Woods-Saxon, except when its column is kept with both strengths
    // set to zero by the user: the values in force decide, not the command.
    model.SpinOrb = spinOrbitInForce(model);
    return refilled;
}

} // namespace kerno

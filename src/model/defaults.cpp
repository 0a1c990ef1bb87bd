/*
 * Computes default potential parameters from the nucleus. defaultRadius and oscillatorDepth derive
 * a radius and a depth. fillStartupParameters writes the labels and the Woods-Saxon column at
 * start-up, and applyDefaultRule refills the column of the shape in force. Both the rule and
 * spinOrbitInForce keep SpinOrb consistent with ParTab's spin-orbit strengths.
 */
#include "model/defaults.h"

#include "model/model.h"
#include "model/numconv.h"

#include <algorithm>
#include <cmath>

namespace kerno {

double defaultRadius(int A)
{
    if (A <= 0)
        return 0.0;
    // The radius is scaled by 100, passed through vbInt and scaled back to two decimals. For A =
    // 40, 1.2·40^0.3333 ≈ 4.103 becomes 4.10.
    return vbInt(100.0 * (constants::RadiusCoef * std::pow(double(A), constants::RadiusExp))) / 100.0;
}

double oscillatorDepth(int Z, int N)
{
    using namespace constants;
    const double R = defaultRadius(Z + N);
    if (!(R > 0.0))
        return 0.0;
    // Protons: kinetic estimate with the Coulomb energy of the other Z - 1 protons.
    const double c = (Z - 1) * E2 / (2.0 * R);
    const double hp = (TwoHbarC2 / ProtonMass) * std::pow(std::pow(3.0 * Z, DensityExp) / R, 2.0);
    const double b = (hp + 6.0 * c) / 2.0;
    // For Z = 0 the argument is zero in exact arithmetic and may round below it.
    const double disc = std::max(0.0, b * b - (c * hp + 9.0 * c * c));
    double estimate = b + std::sqrt(disc);
    // Neutrons: the same with c = 0, which reduces to h_n.
    const double hn = (TwoHbarC2 / NeutronMass) * std::pow(std::pow(3.0 * N, DensityExp) / R, 2.0);
    const double bn = hn / 2.0;
    // bn + sqrt(bn²) equals hn for hn ≥ 0, the proton formula with c = 0.
    const double en = bn + std::sqrt(bn * bn);
    if (en > estimate)
        estimate = en;
    const double v = OscillatorFactor * estimate;
    // Any non-finite result is reported as depth 0.
    return std::isfinite(v) ? v : 0.0;
}

void fillStartupParameters(Model& model)
{
    for (int s = 1; s <= 4; ++s) {
        model.ParLbl[1][s] = "V_{p0}";
        model.ParLbl[2][s] = "V_{n0}";
        model.ParLbl[3][s] = "R_{0}";
    }
    model.ParLbl[1][5] = "V_{p0}";
    model.ParLbl[2][5] = "V_{n0}";
    model.ParLbl[3][5] = "V_{pso}";
    model.ParLbl[4][5] = "V_{nso}";
    model.ParLbl[5][5] = "R_{0}";
    model.ParLbl[6][5] = "d";

    // The start-up radius comes from the ANuc already stored, so the nucleus must be set before
    // this call.
    const double R = defaultRadius(model.ANuc);
    model.ParTab[1][5] = toSingle(constants::DefaultDepth);
    model.ParTab[2][5] = toSingle(constants::DefaultDepth);
    model.ParTab[3][5] = toSingle(constants::DefaultSpinOrbit);
    model.ParTab[4][5] = toSingle(constants::DefaultSpinOrbit);
    model.ParTab[5][5] = toSingle(R);
    model.ParTab[6][5] = toSingle(constants::DefaultDiffuseness);
}

bool spinOrbitInForce(const Model& model)
{
    return model.PotType == Shape::WoodsSaxon && (model.ParTab[3][5] != 0.0f || model.ParTab[4][5] != 0.0f);
}

bool applyDefaultRule(Model& model)
{
    // Nothing is refilled while both the shape and the mass number still equal their saved old
    // values.
    if (model.PotType == model.PotTypeOld && model.ANuc == model.ANucOld)
        return false;
    const int s = model.PotType;
    if (s < 1 || s > 5)
        return false;
    const double R = defaultRadius(model.ANuc);
    // Only shapes Oscillator and TruncatedOscillator get a depth computed from Z and N; every
    // other shape gets the fixed 60 MeV.
    const double V = (s == Shape::Oscillator || s == Shape::TruncatedOscillator)
                         ? oscillatorDepth(model.ZPro, model.NNeu)
                         : constants::DefaultDepth;
    if (s <= 4) {
        model.ParTab[1][s] = toSingle(V);
        model.ParTab[2][s] = toSingle(V);
        model.ParTab[3][s] = toSingle(R);
    } else {
        model.ParTab[1][5] = toSingle(V);
        model.ParTab[2][5] = toSingle(V);
        model.ParTab[3][5] = toSingle(constants::DefaultSpinOrbit);
        model.ParTab[4][5] = toSingle(constants::DefaultSpinOrbit);
        model.ParTab[5][5] = toSingle(R);
        model.ParTab[6][5] = toSingle(constants::DefaultDiffuseness);
    }
    // A refilled Woods-Saxon column has non-zero spin-orbit strengths, so SpinOrb comes back on.
    model.SpinOrb = spinOrbitInForce(model);
    model.ResOK = false;
    return true;
}

} // namespace kerno

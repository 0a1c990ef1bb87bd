// Physical constants of the model and the rule that gives every potential
// shape its default parameters for the present nucleus.
#pragma once

#include <cstdint>

namespace kerno {

struct Model;

namespace constants {
constexpr double E2 = 1.4399372446001169;             // e^2, MeV fm
constexpr double HbarC = 197.329;                     // MeV fm
constexpr double HbarC2 = 38938.734241;               // (hbar c)^2, MeV^2 fm^2
constexpr double TwoHbarC2 = 77877.46848200001;       // 2 (hbar c)^2
constexpr double ProtonMass = 938.272;                // MeV
constexpr double NeutronMass = 939.565;               // MeV
constexpr double RadiusCoef = 1.2;                    // fm
constexpr double RadiusExp = 0.3333;                  // deliberately not 1/3
constexpr double DensityExp = 0.333;                  // deliberately not 1/3
constexpr double DefaultDepth = 60.0;                 // MeV
constexpr double DefaultSpinOrbit = 10.0;             // MeV
constexpr double DefaultDiffuseness = 0.5;            // fm
constexpr double OscillatorFactor = 1.2;
constexpr double MinDiffuseness = 0.05;               // fm, lower bound after editing
} // namespace constants

/** \brief Default radius 1.2 A^0.3333 cut down (not rounded) to two decimals;
 *  0 for A <= 0. */
double defaultRadius(int A);

/** \brief Oscillator depth estimate from the nucleon numbers: 1.2 times the
 *  larger of the proton and neutron Fermi-energy estimates. Never NaN: a
 *  negative square-root argument (Z = 0) counts as 0, a vanishing radius gives 0. */
double oscillatorDepth(int Z, int N);

/** \brief Labels of every shape and column 5 of ParTab, as at start-up. */
void fillStartupParameters(Model& model);

/** \brief Whether the parameters in force carry a spin-orbit term: the shape
 *  is Woods-Saxon and at least one of its two strengths is not zero. Every
 *  command that writes the shape or the parameters sets SpinOrb to this, so
 *  that the flag never disagrees with the values the panel shows. */
bool spinOrbitInForce(const Model& model);

/** \brief Runs the default rule after a shape command or a nucleus edit.
 *
 * Refills column PotType of ParTab and clears ResOK unless both the shape and
 * the mass number are those saved by the last shape command and nucleus edit;
 * a refilled Woods-Saxon column brings the spin-orbit term back (SpinOrb).
 * Returns true when it refilled the column: the main window then disables the
 * three figure commands and redraws itself. */
bool applyDefaultRule(Model& model);

} // namespace kerno

// The calculation behind the Calculate command: every bound state of protons
// and then neutrons, partial wave by partial wave, stored sorted by energy and
// checked against the number of nucleons of each kind.
#pragma once

#include "model/texts.h"

#include <array>
#include <cstdint>
#include <string>

namespace kerno {

struct Model;
struct Results;
class SolverWork;
class SearchObserver;

/** \brief How a calculation ended. On failure message is 1..4: more than 20
 *  roots for one (l, j), more than 200 states for one kind, too few places for
 *  the nucleons of a kind, a radius (or diffuseness) of 0; kind is the nucleon
 *  kind it happened to and text the message in the model's language. */
struct SearchOutcome {
    bool ok = false;
    int message = 0;
    std::int16_t kind = 0;
    MessageText text;
};

/** \brief Finds every bound state of both kinds and stores them in results.
 *
 * Sets model.ANuc, and model.ResOK: false from the start, true only when the
 * whole calculation has ended well, so half-finished results (a displayed
 * search waiting at a pause) never count as valid. Each accepted state is
 * reported at once to observer->stateAccepted with its grid row; a failure to
 * observer->failure. The observer may be null. */
SearchOutcome BoundSearch(Model& model, Results& results, SolverWork& work, SearchObserver* observer = nullptr);

/** Eigenvalues of one (l, j): EList(1..count), in increasing energy. */
using EigenList = std::array<double, 21>;

/** \brief Scans the mismatch of the current (l, j) between VEffMin and 0 and
 *  refines each sign change inside its bracket.
 *
 * The effective potential must have been built by work.EffPot. count is reset;
 * on return EList(1..count) holds the roots in increasing energy. abort is
 * raised (and the scan stops) when a 21st root is found. Accepted roots are
 * reported to the observer; with model.SrcShow on and an
 * observer that displays the search, the scan is four times finer and every
 * trial solution is reported too. */
void LevelScan(Model& model, SolverWork& work, EigenList& EList, std::int16_t& count, std::int16_t l, double j,
               bool& abort, SearchObserver* observer = nullptr);

/** \brief Sorts the states of one kind by energy (exchange sort: equal
 *  energies keep their order of discovery). */
void SortLevels(Results& results, std::int16_t kind);

/** \brief Row of the bound-energy grid: tab-separated l, 2j followed by "/2"
 *  (only with the spin-orbit term), n, and the energy in the nine-character
 *  field of "######.##". The integers carry no blanks; the energy keeps the
 *  leading blanks of its field. */
std::string GridRow(bool spinOrb, std::int16_t l, std::int16_t twoJ, std::int16_t n, double energy);

} // namespace kerno

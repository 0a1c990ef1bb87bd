/*
 * Turns the generated level and radius tables into one list of nuclei, built once on first use,
 * and converts between point-proton and charge radii. build reads every level row, skips a row
 * whose kind, level name or type does not parse, and files the rest under their nucleus by (Z, N).
 * Radius rows are filed afterwards, so a nucleus that has only a radius comes after every nucleus
 * with levels. The lookups scan that cached list, and the two radius conversions add or subtract
 * one shared term.
 */
#include "model/measured.h"

#include "measuredtables.h"

#include <cmath>
#include <string>

namespace kerno {

namespace {

// Position in this string is l, so 's' gives 0 and 'd' gives 2; a character not in it makes the
// name invalid.
constexpr std::string_view kLetters = "spdfghijklmnoqrtuvxwyz"; // the level diagram's letters

std::optional<LevelType> typeOf(std::string_view token)
{
    if (token == "particle")
        return LevelType::Particle;
    if (token == "hole")
        return LevelType::Hole;
    if (token == "systematics")
        return LevelType::Systematics;
    return std::nullopt;
}

// The codes match MeasuredLevel::kind; any other token gives empty, so build skips the row.
std::optional<std::int16_t> kindOf(std::string_view token)
{
    if (token == "proton")
        return std::int16_t(1);
    if (token == "neutron")
        return std::int16_t(2);
    return std::nullopt;
}

// Finds the entry for (Z, N) or appends one; name is taken only when the entry is created. The
// caller uses the returned reference at once, before the next push_back can move the vector's
// storage.
MeasuredNucleus& nucleusOf(std::vector<MeasuredNucleus>& list, int Z, int N, std::string_view name)
{
    for (MeasuredNucleus& m : list)
        if (m.Z == Z && m.N == N)
            return m;
    list.push_back(MeasuredNucleus{Z, N, std::string(name), {}, std::nullopt});
    return list.back();
}

/** The tables as the program uses them. A row whose kind, level or type the
 *  program cannot read is left out (the table test finds it). */
std::vector<MeasuredNucleus> build()
{
    std::vector<MeasuredNucleus> list;
    for (const measured::LevelRow& row : measured::kLevelRows) {
        const auto kind = kindOf(row.kind);
        const auto q = parseLevelName(row.level);
        const auto type = typeOf(row.type);
        if (!kind || !q || !type)
            continue;
        // Within a nucleus, levels keep table-row order.
        nucleusOf(list, row.Z, row.N, row.nucleus)
            .levels.push_back(MeasuredLevel{*kind, *q, std::string(row.level), row.E, *type});
    }
    for (const measured::RadiusRow& row : measured::kRadiusRows)
        nucleusOf(list, row.Z, row.N, row.nucleus).radius = MeasuredRadius{row.rCharge, row.uncertainty};
    return list;
}

/** (N/Z) R_n^2 + R_p^2 + Darwin-Foldy: what the charge adds to r_p^2. */
double chargeSpread(int Z, int N)
{
    // Depends only on Z and N; both callers check Z > 0 before this division.
    return measured::kProtonChargeRadius * measured::kProtonChargeRadius
           + double(N) / double(Z) * measured::kNeutronChargeRadius2 + measured::kDarwinFoldy;
}

} // namespace

// Trace "1d5/2": n = 1, 'd' gives l = 2, the slash sits at 3 with exactly "/2" after it, twoJ
// reads 5 = 2l + 1, so the result is {1, 2, 5}.
std::optional<LevelQuantumNumbers> parseLevelName(std::string_view name)
{
    std::size_t i = 0;
    int n = 0;
    // Reading stops once n reaches 1000; a further digit then fails the letter lookup.
    while (i < name.size() && name[i] >= '0' && name[i] <= '9' && n < 1000)
        n = 10 * n + (name[i++] - '0');
    if (i == 0 || n < 1 || i >= name.size())
        return std::nullopt;
    const auto letter = kLetters.find(name[i++]);
    if (letter == std::string_view::npos)
        return std::nullopt;
    const int l = int(letter);
    const std::size_t slash = name.find('/', i);
    // Rejects a missing slash, no digits before it, and any text after "/2".
    if (slash == std::string_view::npos || slash == i || name.substr(slash) != "/2")
        return std::nullopt;
    int twoJ = 0;
    for (std::size_t k = i; k < slash; ++k) {
        // Checking before each step keeps twoJ inside the int16 range used by the cast below.
        if (name[k] < '0' || name[k] > '9' || twoJ > 1000)
            return std::nullopt;
        twoJ = 10 * twoJ + (name[k] - '0');
    }
    // For l = 0 only twoJ = 1 passes, so an s level must be 1/2.
    if (twoJ != 2 * l + 1 && twoJ != 2 * l - 1)
        return std::nullopt;
    return LevelQuantumNumbers{std::int16_t(n), std::int16_t(l), std::int16_t(twoJ)};
}

const std::vector<MeasuredNucleus>& measuredNuclei()
{
    // Kept for the program's lifetime, so pointers returned by measuredNucleus stay valid.
    static const std::vector<MeasuredNucleus> list = build();
    return list;
}

const MeasuredNucleus* measuredNucleus(int Z, int N)
{
    for (const MeasuredNucleus& m : measuredNuclei())
        if (m.Z == Z && m.N == N)
            return &m;
    return nullptr;
}

bool hasMeasuredLevels(int Z, int N)
{
    const MeasuredNucleus* m = measuredNucleus(Z, N);
    return m && !m->levels.empty();
}

std::string nucleiWithLevels()
{
    std::string out;
    for (const MeasuredNucleus& m : measuredNuclei()) {
        if (m.levels.empty())
            continue;
        if (!out.empty())
            out += ", ";
        out += m.name;
    }
    return out;
}

std::string_view measuredLevelNotes() { return measured::kLevelNotes; }

std::string_view measuredRadiusNotes() { return measured::kRadiusNotes; }

std::optional<double> chargeRadius(double rp, int Z, int N)
{
    // Negative rp is also rejected here.
    if (Z <= 0 || N < 0 || !std::isfinite(rp) || rp < 0.0)
        return std::nullopt;
    const double r2 = rp * rp + chargeSpread(Z, N);
    // The negated comparison rejects NaN as well.
    if (!(r2 > 0.0))
        return std::nullopt;
    return std::sqrt(r2);
}

std::optional<double> pointProtonRadius(double rCharge, int Z, int N)
{
    if (Z <= 0 || N < 0 || !std::isfinite(rCharge))
        return std::nullopt;
    const double r2 = rCharge * rCharge - chargeSpread(Z, N);
    // A measured radius too small to hold the added term gives empty rather than the root of a
    // negative.
    if (!(r2 > 0.0))
        return std::nullopt;
    return std::sqrt(r2);
}

std::string_view levelTypeToken(LevelType type)
{
    switch (type) {
    case LevelType::Particle:
        return "particle";
    case LevelType::Hole:
        return "hole";
    case LevelType::Systematics:
        return "systematics";
    }
    // Reached only for a value outside the enumerators.
    return "particle";
}

} // namespace kerno

#include "model/elements.h"

namespace kerno {

namespace {
// 112 two-character fields; field Z is the symbol of proton number Z.
constexpr const char* kSymbols =
    " n HHeLiBe B C N O FNeNaMgAlSi P SClAr KCaScTi VCrMnFeCoNiCuZnGaGeAsSeBrKrRbSr YZrNbMoTcRuRhPdAgCdInSnSbTe"
    " IXeCsBaLaCePrNdPmSmEuGdTbDyHoErTmYbLuHfTa WReOsIrPtAuHgTlPbBiPoAtRnFrRaAcThPa UNpPuAmCmBkCfEsFmMdNoLrDbJlRfBhHnMtXaXb";
} // namespace

std::string elementSymbol(int z)
{
    const std::string table = kSymbols;
    if (z < 0 || std::size_t(z + 1) > table.size() / 2)
        return "??";
    return table.substr(std::size_t(2 * z), 2);
}

std::string nucleusLabel(int z, int n)
{
    std::string sym = elementSymbol(z);
    if (!sym.empty() && sym.front() == ' ')
        sym.erase(0, 1);
    // the mass number over the proton number, both in front of the symbol
    return "^{" + std::to_string(z + n) + "}_{" + std::to_string(z) + "}" + sym;
}

} // namespace kerno

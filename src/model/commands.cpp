#include "model/commands.h"

#include "model/defaults.h"
#include "model/model.h"
#include "model/numconv.h"

#include <algorithm>

namespace kerno {

NucleusCheck checkNucleus(double z, double n)
{
    const auto zi = toInt16(z);
    const auto ni = toInt16(n);
    if (!zi || *zi < 0 || *zi > 111)
        return NucleusCheck::ZOutOfRange;
    if (!ni || *ni < 0)
        return NucleusCheck::NOutOfRange;
    if (!addInt16(*zi, *ni))
        return NucleusCheck::MassTooLarge;
    return NucleusCheck::Ok;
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
        for (int i = 1; i <= 6 && i <= int(values.size()); ++i) {
            model.ParTab[i][5] = toSingle(values[i - 1]);
            model.SpinOrb = true;
            if (model.ParTab[3][5] == 0.0f && model.ParTab[4][5] == 0.0f)
                model.SpinOrb = false;
        }
        // "not above" rather than "below" so that a NaN entry is mended too
        if (!(model.ParTab[6][5] >= float(constants::MinDiffuseness)))
            model.ParTab[6][5] = toSingle(constants::MinDiffuseness);
    }
    model.ResOK = false;
}

bool selectShape(Model& model, std::int16_t s)
{
    if (s < 1 || s > 5)
        return false;
    model.PotTypeOld = model.PotType;
    model.PotType = s;
    model.SpinOrb = s == 5;
    return applyDefaultRule(model);
}

} // namespace kerno

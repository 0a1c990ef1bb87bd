// A model for a test, set as a user would: the nucleus, then the shape (whose
// defaults follow the nucleus), then, if given, the confirmed parameters.
#pragma once

#include "model/commands.h"
#include "model/model.h"

#include <cstdint>
#include <vector>

namespace kerno::test {

inline Model makeModel(int Z, int N, std::int16_t shape, const std::vector<double>& params = {})
{
    Model m;
    applyNucleus(m, Z, N);
    if (shape != m.PotType)
        selectShape(m, shape);
    if (!params.empty())
        applyParameters(m, params);
    return m;
}

} // namespace kerno::test

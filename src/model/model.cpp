// Start-up state of the model, in the order the program initialises it.
#include "model/model.h"

#include "model/defaults.h"
#include "model/texts.h"

namespace kerno {

Model::Model()
{
    // Zoom tables, tool-bar tiles, nucleus and flags carry their start-up values
    // from the member initialisers; then the parameter labels of every shape,
    // column 5 of the parameters, and the texts of the start-up language.
    fillStartupParameters(*this);
    fillTexts(*this);
}

} // namespace kerno

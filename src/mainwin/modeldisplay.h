// The model display of the main window: three framed panels that show the
// nucleus, the potential shape and the potential parameters in force. The
// panels are also hot areas 1 to 3 of the window (nucleus dialog, shape menu,
// parameter dialog).
#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

class QPainter;

namespace kerno {

struct Model;

/** \brief The rectangles of the three panels, in the painter's coordinates:
 *  hot areas 1 (nucleus), 2 (shape) and 3 (parameters). */
struct ModelDisplayAreas {
    QRect nucleus;
    QRect shape;
    QRect parameters;

    /** Hot area n (1..3); an empty rectangle for any other n. */
    QRect hotArea(int n) const
    {
        return n == 1 ? nucleus : n == 2 ? shape : n == 3 ? parameters : QRect();
    }
};

/** \brief The texts of the display for the model in force. */
struct ModelDisplayTexts {
    QString nucleusHeading;     ///< "Nucleo:" / "Nucleus:"
    QString nucleusLabel;       ///< NucLbl, the marked-up ^{A}_{Z}Sy
    QString shape;              ///< "Forma del Potenziale: Saxon-Woods"
    QString parameterHeading;   ///< "Parametri del Potenziale:" / "Potential Parameters:"
    QStringList parameterNames; ///< ParLbl of the shape in force, marked up
    QStringList parameterValues;///< ParTab in the picture "####.##", blanks trimmed
};

/** \brief Texts shown by drawModelDisplay. */
ModelDisplayTexts modelDisplayTexts(const Model& model);

/** \brief Lays out the three panels in area (top to bottom: nucleus, shape,
 *  parameters) for the model in force, without drawing. */
ModelDisplayAreas modelDisplayLayout(const QPainter& painter, const Model& model, const QRect& area);

/** \brief Draws the model display inside area and returns the panels' rectangles.
 *
 * Panel 1: "Nucleo:" / "Nucleus:" and the nucleus label ^{A}Sy_{Z}; panel 2:
 * the shape, "Forma del Potenziale: Saxon-Woods"; panel 3: "Parametri del
 * Potenziale:" and, for each parameter of the shape in force, its marked-up
 * name and its value in the picture "####.##" (three values, or six for
 * Woods-Saxon in two groups of three side by side). Texts follow model.Lang
 * through model.CapTxt and model.PotTitle. The caller clears the surface
 * first; the painter's state is left as it was. */
ModelDisplayAreas drawModelDisplay(QPainter& painter, const Model& model, const QRect& area);

} // namespace kerno

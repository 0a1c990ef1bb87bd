/*
 * Holds the Italian and English wording of the correlation diagram in one table indexed by SwTxt,
 * and hands out references into it through swText. The table is built on the first call and lives
 * until the program ends, so a returned reference stays valid for the whole run. Language 2 picks
 * the English text and every other value picks the Italian one.
 */
#include "model/sweeptexts.h"

#include <array>

namespace kerno {

namespace {

// One entry of the table: the Italian text and the English text of the same SwTxt.
struct Pair {
    std::string it;
    std::string en;
};

// Builds the table on the first call and returns it. std::size_t(SwTxt::Count_) sizes it because
// Count_ is the enumerator after the last text.
const std::array<Pair, std::size_t(SwTxt::Count_)>& table()
{
    // A function-local static is initialised by one thread only, even when first calls race, and
    // the lambda runs only then. Any SwTxt not named below keeps two empty strings.
    static const std::array<Pair, std::size_t(SwTxt::Count_)> t = [] {
        std::array<Pair, std::size_t(SwTxt::Count_)> a;
        // set writes both languages of id into slot std::size_t(id). Naming an id twice keeps the
        // later pair.
        auto set = [&a](SwTxt id, const char* it, const char* en) { a[std::size_t(id)] = {it, en}; };
        set(SwTxt::Menu, "Diagramma di Correla&zione", "Co&rrelation Diagram");
        set(SwTxt::Title, "Diagramma di Correlazione", "Correlation Diagram");
        set(SwTxt::KindSpinOrbit, "&Spin-orbita (scala s)", "&Spin-orbit (scale s)");
        set(SwTxt::KindParameter, "Un &parametro del potenziale", "One &parameter of the potential");
        set(SwTxt::KindMassNumber, "Numero di &massa A (valle di stabilità)",
            "&Mass number A (valley of stability)");
        set(SwTxt::KindBlend, "&Oscillatore → Woods-Saxon (t)", "&Oscillator → Woods-Saxon (t)");
        set(SwTxt::LblSweep, "Variazione", "Sweep");
        set(SwTxt::LblParameter, "Parametro", "Parameter");
        set(SwTxt::LblFrom, "Da", "From");
        set(SwTxt::LblTo, "Fino a", "To");
        set(SwTxt::LblSteps, "Passi", "Steps");
        set(SwTxt::LblKinds, "Nucleoni", "Nucleons");
        set(SwTxt::LblGap, "Soglia delle lacune (MeV)", "Gap threshold (MeV)");
        set(SwTxt::GapDefaultNote, "vuota: 0,25 ħω, ħω = 41 A^(−1/3) MeV", "empty: 0.25 ħω, ħω = 41 A^(−1/3) MeV");
        set(SwTxt::KindProtons, "Protoni", "Protons");
        set(SwTxt::KindNeutrons, "Neutroni", "Neutrons");
        set(SwTxt::KindBoth, "Entrambi", "Both");
        set(SwTxt::AxisSpinOrbit, "Scala dello spin-orbita s", "Spin-orbit scale s");
        set(SwTxt::AxisMassNumber, "Numero di massa A", "Mass number A");
        set(SwTxt::AxisBlend, "Oscillatore → Woods-Saxon t", "Oscillator → Woods-Saxon t");
        set(SwTxt::GapNote, "Lacune numerate se più larghe di ", "Gaps numbered when wider than ");
        set(SwTxt::GapNoteDefault, " (0,25 ħω)", " (0.25 ħω)");
        set(SwTxt::FailedSteps, "Passi senza calcolo (×): ", "Steps without a calculation (×): ");
        set(SwTxt::PresentValue, "modello", "model");
        set(SwTxt::AllFailedTitle, "Diagramma di Correlazione", "Correlation Diagram");
        set(SwTxt::AllFailedText, "Nessun passo della variazione ha dato un calcolo: il diagramma è vuoto. ",
            "No step of the sweep gave a calculation: the diagram is empty. ");
        set(SwTxt::StepsOutOfRange, "Il Numero di Passi Deve Essere un Intero da 2 a 400",
            "The Number of Steps Must Be a Whole Number from 2 to 400");
        set(SwTxt::NotANumber, "L'Inizio e la Fine Devono Essere Numeri", "Start and End Must Be Numbers");
        set(SwTxt::EqualEnds, "L'Inizio e la Fine Devono Essere Diversi", "Start and End Must Differ");
        set(SwTxt::NeedsWoodsSaxon, "La Variazione dello Spin-orbita Richiede il Potenziale di Saxon-Woods",
            "The Spin-orbit Sweep Needs the Saxon-Woods Potential");
        set(SwTxt::NoSpinOrbit, "Le Due Intensità dello Spin-orbita Sono Nulle: Non C'è Nulla da Variare",
            "Both Spin-orbit Strengths Are 0: There Is Nothing to Sweep");
        set(SwTxt::UnknownParameter, "Il Potenziale Non Ha Questo Parametro", "The Potential Has No Such Parameter");
        set(SwTxt::ParameterRefused, "Valore Rifiutato: ", "Value Refused: ");
        set(SwTxt::MassOutOfRange, "Numero di Massa Rifiutato: ", "Mass Number Refused: ");
        set(SwTxt::WeightOutOfRange, "Il Peso t Deve Stare tra 0 e 1", "The Weight t Must Lie between 0 and 1");
        set(SwTxt::NoKind, "Scegliere Protoni, Neutroni o Entrambi", "Choose Protons, Neutrons or Both");
        set(SwTxt::GapNotPositive, "La Soglia delle Lacune Deve Essere Maggiore di 0 MeV",
            "The Gap Threshold Must Be Above 0 MeV");
        set(SwTxt::RefusedTitle, "Diagramma di Correlazione", "Correlation Diagram");
        // The lambda returns the whole filled array into the static, so no caller ever sees a
        // half-built table.
        return a;
    }();
    return t;
}

} // namespace

// id must be an enumerator before Count_, because its value indexes the table as given. The
// reference stays valid for the rest of the run.
const std::string& swText(SwTxt id, std::int16_t lang)
{
    const Pair& p = table()[std::size_t(id)];
    // Only 2 selects English. 1 and any other value, including 0 or a negative code, give the
    // Italian text.
    return lang == 2 ? p.en : p.it;
}

} // namespace kerno

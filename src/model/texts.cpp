/*
 * Supplies the program's Italian and English wording. It keeps a table addressed by Txt, a
 * numbered caption table and a table of potential-shape titles, each built once on first use in a
 * function-local static. Lookups return references into these tables, or into a shared empty
 * string when the index is out of range. Language 2 selects English and every other value selects
 * Italian. fillText fills numbered placeholders in the patterns, and applyLanguage copies the
 * captions and shape titles into the Model through fillTexts when the wanted language differs from
 * the one shown. searchFailure composes the title and text of a failed bound-state search.
 */
#include "model/texts.h"

#include "model/model.h"

#include <array>

namespace kerno {

namespace {

// An Italian and an English form of one text; every entry of the three tables below has this
// shape.
struct Pair {
    std::string it;
    std::string en;
};

// Language 2 picks the English form and every other value picks the Italian one. The reference
// points into a static table, so it outlives the call.
const std::string& pick(const Pair& p, std::int16_t lang) { return lang == 2 ? p.en : p.it; }

// Table of the texts addressed by Txt, sized by Count_, the enumerator after the last text. It is
// built on the first call and kept for the whole run.
const std::array<Pair, std::size_t(Txt::Count_)>& table()
{
    // Initialising a function-local static runs the lambda once, even if threads race on the first
    // call. A Txt left out of the list below keeps two empty strings.
    static const std::array<Pair, std::size_t(Txt::Count_)> t = [] {
        std::array<Pair, std::size_t(Txt::Count_)> a;
        // set stores both forms at std::size_t(id). Patterns such as CliParamCount carry %1, %2
        // and %3 for fillText, and AboutText separates its paragraphs with carriage returns.
        auto set = [&a](Txt id, const char* it, const char* en) { a[std::size_t(id)] = {it, en}; };
        set(Txt::WindowTitle, "Modello a Particelle Indipendenti", "Kerno Model");
        set(Txt::NucMnu, "&Nucleo", "&Nucleus");
        set(Txt::PotMnu, "&Forma del Potenziale", "Potential &Shape");
        set(Txt::PotMnuImp, "Buca &Infinita", "&Infinite Well");
        set(Txt::PotMnuBuc, "&Buca", "&Well");
        set(Txt::PotMnuOsc, "&Oscillatore Armonico", "H&armonic Oscillator");
        set(Txt::PotMnuTrn, "Oscillatore Armonico &Troncato", "&Truncated Harmonic Oscillator");
        set(Txt::PotMnuSxn, "&Saxon-Woods", "&Saxon-Woods");
        set(Txt::ParMnu, "&Parametri del Potenziale", "Potential &Parameters ");
        set(Txt::GraMnu, "&Grafica", "&Graphics");
        set(Txt::GraMnuSrc, "&Ricerca Autovalori", "&Search of Eigenvalues");
        set(Txt::GraMnuLev, "&Livelli Energetici", "Energy &Levels");
        set(Txt::GraMnuWav, "&Funzioni d'Onda", "&Wave Functions");
        set(Txt::GraMnuDen, "&Densità", "&Density");
        set(Txt::GraMnuCol, "Uso &Colore", "Use &Colors");
        set(Txt::GraMnuIng, "&Ingrandimento Figure", "&Zoom Figures");
        set(Txt::CalMnu, "&Calcolo", "&Calculate");
        set(Txt::HlpMnu, "&?", "&?");
        set(Txt::HlpMnuInf, "&Informazioni", "&About");
        set(Txt::HlpMnuGui, "&Guida", "&Help");
        set(Txt::HlpMnuIta, "Italiano", "Italiano");
        set(Txt::HlpMnuEng, "English", "English");
        set(Txt::CmdEse, "&Esegui", "&OK");
        set(Txt::CmdRin, "&Rinuncia", "&Cancel");
        set(Txt::CmdFctOK, "&Esegui", "&OK");
        set(Txt::CmdFctNO, "&Rinuncia", "&Cancel");
        set(Txt::FraFct, "Ingrandimento Figure", "Zoom Factors");
        set(Txt::LblFctLegDensity, "Densità", "Density");
        set(Txt::LblFctLegRExtent, "Estensione in r (× R)", "r Extent (× R)");
        set(Txt::MsgContinue, "&Continua", "&Continue");
        set(Txt::ChoiceContinue, "&Continua", "Co&ntinue");
        set(Txt::ChoiceExit, "&Esci", "&Exit");
        set(Txt::ChoiceCopy, "Co&pia", "&Copy");
        set(Txt::ChoicePrint, "&Stampa", "&Print");
        set(Txt::ChoiceQuestion, "Che cosa vuoi fare con questa figura?", "What do you want to do with this figure?");
        set(Txt::SearchPauseQuestion, "Ricerca conclusa: %1. Che cosa vuoi fare?",
            "Search done: %1. What do you want to do?");
        set(Txt::MenuCopy, "&Copia", "&Copy");
        set(Txt::MenuPrint, "&Stampa...", "&Print...");
        set(Txt::MenuClose, "C&hiudi", "C&lose");
        set(Txt::AboutTitle, "Informazioni su Kerno", "About Kerno");
        set(Txt::AboutText,
            "Kerno è stato realizzato per permettere agli studenti di familiarizzare con il modello "
            "a particelle indipendenti del nucleo atomico.\r"
            "La presente versione è un prototipo e può contenere difetti.\r"
            "Il programma può essere usato e ridistribuito liberamente, senza alcuna garanzia; "
            "tutti gli altri diritti sono riservati.\r"
            "Segnalate i problemi che incontrate e suggerite i miglioramenti che desiderate.\r"
            "Si ringraziano le istituzioni delle quali sono state usate le risorse.\r"
            "Contatti: gli sviluppatori di Kerno, attraverso il registro delle segnalazioni del progetto.",
            "Kerno was made to let students become familiar with the independent-particle model "
            "of the atomic nucleus.\r"
            "The present version is a prototype and may have defects.\r"
            "The program may be used and redistributed freely, without any warranty; "
            "all other rights are reserved.\r"
            "Please report the problems you meet and suggest the improvements you would like.\r"
            "We thank the institutions whose resources were used.\r"
            "Contact: the Kerno developers, through the project's issue tracker.");
        set(Txt::SearchFailTitle, "Ricerca degli Stati Legati", "Bound State Search");
        set(Txt::NucleusRefusedText,
            "Il Nucleo Deve Avere 0 <= Z <= 111, N >= 0 e 1 <= Z + N <= 32767",
            "The Nucleus Must Have 0 <= Z <= 111, N >= 0 and 1 <= Z + N <= 32767");
        set(Txt::NucleusZNegative,
            "Il Numero di Protoni Non Può Essere Negativo",
            "The Number of Protons Cannot Be Negative");
        set(Txt::NucleusZTooLarge,
            "Il Numero di Protoni è Troppo Grande: al Massimo 111",
            "The Number of Protons Is Too Large: at Most 111");
        set(Txt::NucleusNNegative,
            "Il Numero di Neutroni Non Può Essere Negativo",
            "The Number of Neutrons Cannot Be Negative");
        set(Txt::NucleusNTooLarge,
            "Il Numero di Neutroni è Troppo Grande: Z + N al Massimo 32767",
            "The Number of Neutrons Is Too Large: Z + N at Most 32767");
        set(Txt::NucleusNoNucleons,
            "Il Nucleo Deve Avere Almeno un Nucleone: Z + N >= 1",
            "The Nucleus Must Have at Least One Nucleon: Z + N >= 1");
        set(Txt::ParValueTooLarge,
            "Il Valore Deve Essere Compreso tra -10000 e 10000, Estremi Esclusi",
            "The Value Must Lie between -10000 and 10000, Both Excluded");
        set(Txt::ParDepthNegative,
            "La Profondità del Potenziale Non Può Essere Negativa",
            "The Depth of the Potential Cannot Be Negative");
        set(Txt::ParRadiusNotPositive,
            "Il Raggio del Potenziale Deve Essere Maggiore di 0",
            "The Radius of the Potential Must Be Greater than 0");
        set(Txt::NotNumeric, "Il Valore Deve Essere un Numero", "The Value Must Be a Number");
        set(Txt::HelpTitle, "Guida di Kerno", "Kerno Help");
        set(Txt::HelpBack, "&Indietro", "&Back");
        set(Txt::HelpForward, "&Avanti", "&Forward");
        set(Txt::HelpContents, "Indi&ce", "&Contents");
        set(Txt::HelpTopicMissing, "La Guida Non Ha l'Argomento Numero ", "The Help Has No Topic Number ");
        set(Txt::TipSrc, "Ricerca Autovalori: Mostra o Nasconde la Ricerca durante il Calcolo",
            "Search of Eigenvalues: Show or Hide the Search during the Calculation");
        set(Txt::TipLev, "Livelli Energetici", "Energy Levels");
        set(Txt::TipWav, "Funzioni d'Onda", "Wave Functions");
        set(Txt::TipDen, "Densità dei Nucleoni", "Nucleon Density");
        set(Txt::TipCol, "Uso Colore: Figure a Colori o in Bianco e Nero",
            "Use Colors: Figures in Colour or in Black and White");
        set(Txt::TipIng, "Ingrandimento Figure", "Zoom Figures");
        set(Txt::TipHlp, "Guida", "Help");
        set(Txt::TipNeedsResults, "Disponibile dopo un Calcolo Riuscito", "Available after a Successful Calculation");
        set(Txt::GridL, "l", "l");
        set(Txt::GridJ, "j", "j");
        set(Txt::GridN, "n", "n");
        set(Txt::GridE, "E", "E");
        set(Txt::FermiEnergy, "Energia di Fermi", "Fermi Energy");
        set(Txt::PrintFailed, "La Figura Non è Stata Stampata: la Stampante Non è Disponibile",
            "The Figure Was Not Printed: the Printer Is Not Available");
        set(Txt::GraMnuCmp, "Confronto con l'&Esperimento", "Comparison with &Experiment");
        set(Txt::GraMnuCor, "Diagramma di Correla&zione", "Co&rrelation Diagram");
        set(Txt::CompareTitle, "Confronto con l'Esperimento", "Comparison with Experiment");
        set(Txt::CompareCalculation, "calcolo", "calculation");
        set(Txt::CompareExperiment, "esperimento", "experiment");
        set(Txt::CompareDifference, "differenza", "difference");
        set(Txt::CompareLevel, "livello", "level");
        set(Txt::CompareType, "tipo", "type");
        set(Txt::CompareParticle, "particella", "particle");
        set(Txt::CompareHole, "buca", "hole");
        set(Txt::CompareSystematics, "sistematica", "systematics");
        set(Txt::CompareRms, "scarto quadratico medio", "rms deviation");
        set(Txt::CompareLargest, "scarto massimo", "largest deviation");
        set(Txt::CompareCount, "livelli confrontati", "levels compared");
        set(Txt::CompareNotBound, "non legati nel calcolo", "not bound in the calculation");
        set(Txt::CompareAllBound, "tutti legati nel calcolo", "all bound in the calculation");
        set(Txt::CompareNoData, "Non ci sono livelli misurati di questo nucleo: non c'è nulla da confrontare.",
            "There are no measured levels of this nucleus: there is nothing to compare.");
        set(Txt::CompareNucleiWithData, "Nuclei con livelli misurati", "Nuclei with measured levels");
        set(Txt::CompareLegendParticle, "particella (dal nucleo A+1)", "particle (from the A+1 nucleus)");
        set(Txt::CompareLegendHole, "buca (dal nucleo A-1)", "hole (from the A-1 nucleus)");
        set(Txt::CompareLegendSystematics, "sistematica (stima dai vicini)", "systematics (estimated from neighbours)");
        set(Txt::CompareFermiGap, "salto di Fermi", "Fermi gap");
        set(Txt::CompareSources,
            "Livelli: compilazione pinns-tise-3d-woods-saxon-inverse. Raggi: Angeli e Marinova, ADNDT 99 (2013).",
            "Levels: pinns-tise-3d-woods-saxon-inverse compilation. Radii: Angeli and Marinova, ADNDT 99 (2013).");
        set(Txt::RadiiTitle, "Raggi quadratici medi (fm)", "Root-mean-square radii (fm)");
        set(Txt::RadiusMatter, "Materia", "Matter");
        set(Txt::RadiusCharge, "Raggio di carica (fm)", "Charge radius (fm)");
        set(Txt::RadiusMeasured, "misurato", "measured");
        set(Txt::CliUsage, "uso", "usage");
        set(Txt::CliNeedsValue, "l'opzione %1 richiede un valore", "option %1 needs a value");
        set(Txt::CliNotNumber, "il valore di %1 non è un numero: '%2'", "the value of %1 is not a number: '%2'");
        set(Txt::CliShape, "la forma deve essere 1, 2, 3, 4 o 5: '%1'", "the shape must be 1, 2, 3, 4 or 5: '%1'");
        set(Txt::CliLanguage, "la lingua deve essere it o en: '%1'", "the language must be it or en: '%1'");
        set(Txt::CliParamCount, "la forma %1 ha %2 parametri, non %3", "shape %1 takes %2 parameters, not %3");
        set(Txt::CliParamValue, "%1 (--params, valore %2)", "%1 (--params, value %2)");
        set(Txt::CliRepeated, "l'opzione %1 è data più di una volta", "option %1 is given more than once");
        set(Txt::CliPresetUnknown, "parametrizzazione sconosciuta '%1'; quelle note sono: %2",
            "unknown parameter set '%1'; the sets are: %2");
        set(Txt::CliPresetWithParams, "--preset e --params fissano entrambi i parametri: datene uno solo",
            "--preset and --params both set the parameters: give one of them");
        set(Txt::CliPresetShape, "una parametrizzazione (--preset) vale per la forma 5, Saxon-Woods",
            "a parameter set (--preset) is for shape 5, Woods-Saxon");
        set(Txt::CliUnknownOption, "opzione sconosciuta '%1'", "unknown option '%1'");
        set(Txt::CliUnknownFigure, "figura sconosciuta '%1' (levels, waves, density, compare o correlation)",
            "unknown figure '%1' (levels, waves, density, compare or correlation)");
        set(Txt::CliNameFigure, "indicare la figura: levels, waves, density, compare o correlation",
            "name the figure: levels, waves, density, compare or correlation");
        set(Txt::CliNothingToWrite, "niente da scrivere: indicare --output (o --data)",
            "nothing to write: give --output (or --data)");
        set(Txt::CliNoDataTable, "la figura %1 non ha una tabella di valori", "the figure %1 has no data table");
        set(Txt::CliZoom, "il fattore di ingrandimento deve essere compreso tra 0.5 e 2",
            "the zoom factor must lie between 0.5 and 2");
        set(Txt::CliScale, "la scala deve essere maggiore di 0 e al massimo 8", "the scale must be above 0 and at most 8");
        set(Txt::CliRExtent, "il fattore di --rmax deve essere compreso tra 1 e 8",
            "the factor of --rmax must lie between 1 and 8");
        set(Txt::CliOutputFormat, "il file di uscita deve essere .png o .pdf: '%1'",
            "the output must be a .png or a .pdf file: '%1'");
        set(Txt::CliCannotWrite, "impossibile scrivere '%1'%2", "cannot write '%1'%2");
        set(Txt::DownloadPng, "Scarica la Figura (PNG)", "Download the Figure (PNG)");
        set(Txt::DownloadCsv, "Scarica la Tabella (CSV)", "Download the Table (CSV)");
        set(Txt::SwTitle, "Diagramma di Correlazione", "Correlation Diagram");
        set(Txt::SwKindSpinOrbit, "&Spin-orbita (scala s)", "&Spin-orbit (scale s)");
        set(Txt::SwKindParameter, "Un &parametro del potenziale", "One &parameter of the potential");
        set(Txt::SwKindMassNumber, "Numero di &massa A (valle di stabilità)",
            "&Mass number A (valley of stability)");
        set(Txt::SwKindBlend, "&Oscillatore → Woods-Saxon (t)", "&Oscillator → Woods-Saxon (t)");
        set(Txt::SwLblSweep, "Variazione", "Sweep");
        set(Txt::SwLblParameter, "Parametro", "Parameter");
        set(Txt::SwLblFrom, "Da", "From");
        set(Txt::SwLblTo, "Fino a", "To");
        set(Txt::SwLblSteps, "Passi", "Steps");
        set(Txt::SwLblKinds, "Nucleoni", "Nucleons");
        set(Txt::SwLblGap, "Soglia delle lacune (MeV)", "Gap threshold (MeV)");
        set(Txt::SwGapDefaultNote, "vuota: 0,25 ħω, ħω = 41 A^(−1/3) MeV", "empty: 0.25 ħω, ħω = 41 A^(−1/3) MeV");
        set(Txt::SwKindProtons, "Protoni", "Protons");
        set(Txt::SwKindNeutrons, "Neutroni", "Neutrons");
        set(Txt::SwKindBoth, "Entrambi", "Both");
        set(Txt::SwAxisSpinOrbit, "Scala dello spin-orbita s", "Spin-orbit scale s");
        set(Txt::SwAxisMassNumber, "Numero di massa A", "Mass number A");
        set(Txt::SwAxisBlend, "Oscillatore → Woods-Saxon t", "Oscillator → Woods-Saxon t");
        set(Txt::SwGapNote, "Lacune numerate se più larghe di ", "Gaps numbered when wider than ");
        set(Txt::SwGapNoteDefault, " (0,25 ħω)", " (0.25 ħω)");
        set(Txt::SwFailedSteps, "Passi senza calcolo (×): ", "Steps without a calculation (×): ");
        set(Txt::SwPresentValue, "modello", "model");
        set(Txt::SwAllFailedTitle, "Diagramma di Correlazione", "Correlation Diagram");
        set(Txt::SwAllFailedText, "Nessun passo della variazione ha dato un calcolo: il diagramma è vuoto. ",
            "No step of the sweep gave a calculation: the diagram is empty. ");
        set(Txt::SwStepsOutOfRange, "Il Numero di Passi Deve Essere un Intero da 2 a 400",
            "The Number of Steps Must Be a Whole Number from 2 to 400");
        set(Txt::SwNotANumber, "L'Inizio e la Fine Devono Essere Numeri", "Start and End Must Be Numbers");
        set(Txt::SwEqualEnds, "L'Inizio e la Fine Devono Essere Diversi", "Start and End Must Differ");
        set(Txt::SwNeedsWoodsSaxon, "La Variazione dello Spin-orbita Richiede il Potenziale di Saxon-Woods",
            "The Spin-orbit Sweep Needs the Saxon-Woods Potential");
        set(Txt::SwNoSpinOrbit, "Le Due Intensità dello Spin-orbita Sono Nulle: Non C'è Nulla da Variare",
            "Both Spin-orbit Strengths Are 0: There Is Nothing to Sweep");
        set(Txt::SwUnknownParameter, "Il Potenziale Non Ha Questo Parametro", "The Potential Has No Such Parameter");
        set(Txt::SwParameterRefused, "Valore Rifiutato: ", "Value Refused: ");
        set(Txt::SwMassOutOfRange, "Numero di Massa Rifiutato: ", "Mass Number Refused: ");
        set(Txt::SwWeightOutOfRange, "Il Peso t Deve Stare tra 0 e 1", "The Weight t Must Lie between 0 and 1");
        set(Txt::SwNoKind, "Scegliere Protoni, Neutroni o Entrambi", "Choose Protons, Neutrons or Both");
        set(Txt::SwGapNotPositive, "La Soglia delle Lacune Deve Essere Maggiore di 0 MeV",
            "The Gap Threshold Must Be Above 0 MeV");
        set(Txt::SwRefusedTitle, "Diagramma di Correlazione", "Correlation Diagram");
        // The filled array moves into t as a whole, so no caller sees a partly filled table.
        return a;
    }();
    return t;
}

// Captions addressed by number 0 to 20, the range that capTxt and fillTexts use. Slots 0, 18, 19
// and 20 are empty, slots 1 and 9 hold the same word, and slot 14 is the title of the first two
// failures in searchFailure.
const std::array<Pair, 21>& capTable()
{
    // The 21 pairs are filled in order, so a caption's position in the list is its number;
    // inserting a pair would shift every later number.
    static const std::array<Pair, 21> t = {{
        {"", ""},
        {"Nucleo", "Nucleus"},
        {"Forma del Potenziale", "Potential Shape"},
        {"Parametri del Potenziale", "Potential Parameters"},
        {"Neutroni", "Neutrons"},
        {"Protoni", "Protons"},
        {"Numero degli Stati", "Number of States"},
        {"Densità dei Nucleoni", "Nucleon Density"},
        {"Totale", "Total"},
        {"Nucleo", "Nucleus"},
        {"Numero di ", "Number of "},
        {"Livelli Energetici", "Energy Levels"},
        {"Potenziale Efficace", "Effective Potential"},
        {"Energia", "Energy"},
        {"Ricerca Autovalori", "Search of Eigenvalues"},
        {"Funzioni d'Onda", "Wave Functions"},
        {"Modulo delle Funzioni d'Onda Radiali", "Modulus of the Radial Wave Functions"},
        {"Parametri", "Parameters"},
        {"", ""},
        {"", ""},
        {"", ""},
    }};
    return t;
}

// Titles of the potential shapes, indexed by shape number. Slots 1 to 5 follow the order of the
// shape menu entries, with 5 the Saxon-Woods shape that --preset requires, and slot 0 is empty.
const std::array<Pair, 6>& titleTable()
{
    static const std::array<Pair, 6> t = {{
        {"", ""},
        {"Potenziale: Buca Impenetrabile", "Potential: Infinite Well"},
        {"Potenziale: Buca", "Potential: Well"},
        {"Potenziale: Oscillatore Armonico", "Potential: Harmonic Oscillator"},
        {"Potenziale: Oscillatore Armonico Troncato", "Potential: Truncated Harmonic Oscillator"},
        {"Potenziale: Saxon-Woods", "Potential: Saxon-Woods"},
    }};
    return t;
}

// A shared empty string for out-of-range indices. The lookups return references, and a static
// keeps this one valid after the call, where a local string would not be.
const std::string& emptyText()
{
    static const std::string e;
    return e;
}

} // namespace

// The bound check covers values cast into Txt from outside its range, including Count_ itself:
// they give the empty string rather than a read past the table.
const std::string& text(Txt id, std::int16_t lang)
{
    // The enumerator's value is its position in the table.
    const auto i = std::size_t(id);
    if (i >= std::size_t(Txt::Count_))
        return emptyText();
    return pick(table()[i], lang);
}

// Replaces each %1 to %9 with args[0] to args[8] and copies every other character as it stands. A
// placeholder without a matching argument stays literal: "shape %1 takes %2 parameters, not %3"
// with args {"5", "6"} gives "shape 5 takes 6 parameters, not %3". Only one digit is read, so %10
// becomes args[0] followed by 0. Inserted arguments go straight to out and are not scanned again,
// so an argument holding %1 appears unchanged.
std::string fillText(const std::string& pattern, const std::vector<std::string>& args)
{
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // d is the character after the current one, or '\0' at the end, so a trailing % is copied
        // as a plain character.
        const char d = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        // d - '1' turns '1' to '9' into 0 to 8. With "%%1" the first % meets another % and is
        // copied, then the second % takes args[0].
        if (pattern[i] == '%' && d >= '1' && d <= '9' && std::size_t(d - '1') < args.size()) {
            out += args[std::size_t(d - '1')];
            // Steps past the digit just used, so it is not copied as well.
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

// Numbers outside 0 to 20 give the empty string.
const std::string& capTxt(int n, std::int16_t lang)
{
    if (n < 0 || n > 20)
        return emptyText();
    return pick(capTable()[std::size_t(n)], lang);
}

// Shape numbers outside 0 to 5 give the empty string.
const std::string& potTitle(int s, std::int16_t lang)
{
    if (s < 0 || s > 5)
        return emptyText();
    return pick(titleTable()[std::size_t(s)], lang);
}

// Copies every caption and every shape title in model.Lang into the model's own string arrays,
// which must hold at least 21 and 6 entries. These copies keep their language until this runs
// again.
void fillTexts(Model& model)
{
    // The loop covers the whole range 0 to 20, so the empty slots are copied too and overwrite
    // whatever those entries held before.
    for (int n = 0; n <= 20; ++n)
        model.CapTxt[std::size_t(n)] = capTxt(n, model.Lang);
    for (int s = 0; s <= 5; ++s)
        model.PotTitle[std::size_t(s)] = potTitle(s, model.Lang);
}

// Refreshes the model's texts only when the wanted language differs from the one shown. The result
// tells the caller whether anything was refreshed, and a repeat call with the same language
// returns false.
bool applyLanguage(Model& model)
{
    if (model.Lang == model.LangShown)
        return false;
    // The texts are filled before LangShown is updated, so LangShown always names the language of
    // the copied strings.
    fillTexts(model);
    model.LangShown = model.Lang;
    return true;
}

// Title and text of a bound-state search failure, chosen by message 1 to 4; any other number gives
// a value-initialised MessageText. kind is inserted exactly as passed, with no translation.
MessageText searchFailure(int message, std::int16_t lang, const std::string& kind, int l, int count)
{
    // As in pick, only 2 means English.
    const bool en = lang == 2;
    const std::string n = std::to_string(count);
    switch (message) {
    // Too many states of one l. With kind "Neutrons", l = 2 and count 5, the English text reads
    // "Number of States of Neutrons, for l = 2, Larger than 5", under caption 14 as the title.
    case 1:
        return {capTxt(14, lang),
                en ? "Number of States of " + kind + ", for l = " + std::to_string(l) + ", Larger than " + n
                   : "Numero di Stati Legati di " + kind + ", per l = " + std::to_string(l) + ", Maggiore di " + n};
    // Too many bound states in all; l is not used in this text.
    case 2:
        return {capTxt(14, lang),
                en ? "Number of Bound States of " + kind + " Larger than " + n
                   : "Numero di Stati Legati di " + kind + " Maggiore di " + n};
    // The text says the potential cannot hold count nucleons of kind: count 20 and kind "Neutrons"
    // give "The Potential Cannot Accommodate 20 Neutrons".
    case 3:
        return {text(Txt::SearchFailTitle, lang),
                en ? "The Potential Cannot Accommodate " + n + " " + kind
                   : "Il Potenziale NON può Accomodare " + n + " " + kind};
    // A radius that is not positive; kind, l and count do not enter this text.
    case 4:
        return {text(Txt::SearchFailTitle, lang),
                en ? "The Radius of the Potential Must Be Greater than 0"
                   : "Il Raggio del Potenziale Deve Essere Maggiore di 0"};
    default:
        return {};
    }
}

} // namespace kerno

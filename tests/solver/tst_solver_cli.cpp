// kerno-levels as a teacher's script sees it: exit statuses, messages on
// standard error, and the shape of its JSON object.
#include "model/commands.h"
#include "model/defaults.h"
#include "model/model.h"
#include "solver/boundsearch.h"
#include "solver/results.h"
#include "solver/solverwork.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

#include <charconv>

using namespace kerno;

namespace {

// Holds what one run of the command produced; status stays -1 when the process timed out or did
// not exit normally, so any comparison with 0, 1 or 2 then fails.
struct Run {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

// Starts the executable at the build-supplied path with the given arguments and waits up to 60
// seconds; both output streams are read only after it has finished.
Run run(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral(KERNO_LEVELS_PATH), args);
    Run r;
    // A crash or timeout returns the default Run with empty buffers rather than an exit code that
    // could be mistaken for a real status.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit)
        return r;
    r.status = p.exitCode();
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

// Gathers the keys into a set, so the tests can compare key sets regardless of order, and any
// extra or missing key makes the comparison fail.
QSet<QString> keysOf(const QJsonObject& o)
{
    QSet<QString> keys;
    for (auto it = o.begin(); it != o.end(); ++it)
        keys.insert(it.key());
    return keys;
}

/** The raw texts of every "E" of the output, in order. */
QStringList energyTexts(const QByteArray& out)
{
    // Scans the raw output bytes instead of the parsed JSON because parsing to double would lose
    // the exact printed digits. The pattern needs "E" in quotes with no space before the number,
    // so keys such as "fermi_energy" never match. Matches come in document order.
    QStringList texts;
    const QRegularExpression re(QStringLiteral("\"E\":([-+0-9.eE]+)"));
    for (auto it = re.globalMatch(QString::fromUtf8(out)); it.hasNext();)
        texts << it.next().captured(1);
    return texts;
}

} // namespace

// Each slot launches the executable as its own process and judges only its exit status, standard
// output and standard error.
class TestSolverCli : public QObject {
    Q_OBJECT
private slots:
    void exitStatus_data();
    void exitStatus();
    void badArguments_data();
    void badArguments();
    void oneLanguagePerRun_data();
    void oneLanguagePerRun();
    void refusalsNameTheFault_data();
    void refusalsNameTheFault();
    void jsonShape_data();
    void jsonShape();
    void jsonEnergiesRoundTrip();
    void jsonWithoutNucleons_data();
    void jsonWithoutNucleons();
    void jsonError();
    void parametersAsTheDialogTakesThem();
    void shapeDefaultsForTheNucleus();
    void plainOutput();
};

// Status 0 means success and 1 means the calculation itself refused the nucleus. stderrText is the
// whole trimmed standard error expected for a refusal. Rows without --lang show that Italian is
// the default language.
void TestSolverCli::exitStatus_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("stderrText");
    QTest::newRow("defaults") << QStringList{} << 0 << "";
    QTest::newRow("208Pb json") << QStringList{"--Z", "82", "--N", "126", "--json"} << 0 << "";
    QTest::newRow("every shape") << QStringList{"--shape", "4", "--Z", "50", "--N", "70"} << 0 << "";
    QTest::newRow("help") << QStringList{"--help"} << 0 << "";
    QTest::newRow("shallow well, Italian") << QStringList{"--params", "10,10,10,10,4.1,0.5"} << 1
                                           << "Il Potenziale NON può Accomodare 20 Protoni";
    QTest::newRow("shallow well, English") << QStringList{"--lang", "en", "--params", "10,10,10,10,4.1,0.5"} << 1
                                           << "The Potential Cannot Accommodate 20 Protons";
    QTest::newRow("too many roots") << QStringList{"--shape", "1", "--params", "60,60,50", "--lang", "en"} << 1
                                    << "Number of States of Protons, for l = 0, Larger than 20";
}

// A success must write only to standard output. A refusal must match standard error exactly and
// leave standard output empty.
void TestSolverCli::exitStatus()
{
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QString, stderrText);
    const Run r = run(args);
    QCOMPARE(r.status, status);
    if (status == 0) {
        QVERIFY(r.err.isEmpty());
        QVERIFY(!r.out.isEmpty());
    } else {
        QCOMPARE(QString::fromUtf8(r.err).trimmed(), stderrText);
        QVERIFY(r.out.isEmpty()); // without --json nothing on standard output
    }
}

// Every row must be rejected while the command line is read (status 2): bad syntax, values out of
// range, wrong parameter counts, shapes outside 1 to 5 and repeated options.
void TestSolverCli::badArguments_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("unknown option") << QStringList{"--X"};
    QTest::newRow("stray word") << QStringList{"Z=20"};
    QTest::newRow("not a number") << QStringList{"--Z", "twenty"};
    QTest::newRow("number with junk") << QStringList{"--N", "20x"};
    QTest::newRow("missing value") << QStringList{"--Z"};
    QTest::newRow("Z negative") << QStringList{"--Z", "-1"};
    QTest::newRow("N negative") << QStringList{"--N", "-3"};
    QTest::newRow("Z above 111") << QStringList{"--Z", "112"};
    QTest::newRow("Z + N above 32767") << QStringList{"--Z", "100", "--N", "32668"};
    QTest::newRow("no nucleons") << QStringList{"--Z", "0", "--N", "0"};
    QTest::newRow("negative depth") << QStringList{"--shape", "2", "--params", "-60,60,4.1"};
    QTest::newRow("radius 0") << QStringList{"--shape", "1", "--params", "60,60,0"};
    QTest::newRow("three parameters for shape 5") << QStringList{"--params", "60,60,4.1"};
    QTest::newRow("six parameters for shape 2") << QStringList{"--shape", "2", "--params", "60,60,10,10,4.1,0.5"};
    QTest::newRow("parameter not a number") << QStringList{"--shape", "2", "--params", "60,abc,4.1"};
    QTest::newRow("empty parameter") << QStringList{"--shape", "2", "--params", "60,,4.1"};
    QTest::newRow("shape 0") << QStringList{"--shape", "0"};
    QTest::newRow("shape 6") << QStringList{"--shape", "6"};
    QTest::newRow("shape 2.5") << QStringList{"--shape", "2.5"};
    QTest::newRow("language") << QStringList{"--lang", "fr"};
    QTest::newRow("repeated Z") << QStringList{"--Z", "8", "--Z", "20"};
    QTest::newRow("repeated params") << QStringList{"--params=60,60,10,10,4.1,0.5", "--params", "60,60,0,0,4.1,0.5"};
    QTest::newRow("repeated language") << QStringList{"--lang", "en", "--lang=it"};
}

// reason is the first stderr line without the program prefix, and usage is the expected start of
// the second line. In the second row, --N 99999 comes before --X, yet the unknown option is what
// gets reported. In the "bad --lang itself" row, the language error wins over the range error for
// --Z 112 and is given in English.
void TestSolverCli::oneLanguagePerRun_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("usage");
    QTest::newRow("option error, Italian") << QStringList{"--lang", "it", "--Z", "venti"}
                                           << "il valore di --Z non è un numero: 'venti'" << "uso: ";
    QTest::newRow("option error after the range, Italian") << QStringList{"--N", "99999", "--X", "--lang", "it"}
                                                           << "opzione sconosciuta '--X'" << "uso: ";
    QTest::newRow("option error without --lang") << QStringList{"--Z", "venti"}
                                                 << "the value of --Z is not a number: 'venti'" << "usage: ";
    QTest::newRow("range error without --lang") << QStringList{"--Z", "112"}
                                                 << "The Number of Protons Is Too Large: at Most 111" << "usage: ";
    QTest::newRow("range error, Italian") << QStringList{"--Z", "112", "--lang", "it"}
                                          << "Il Numero di Protoni è Troppo Grande: al Massimo 111" << "uso: ";
    QTest::newRow("bad --lang itself") << QStringList{"--Z", "112", "--lang", "de"}
                                       << "the language must be it or en: 'de'" << "usage: ";
    QTest::newRow("repeated option, Italian") << QStringList{"--lang", "it", "--json", "--json"}
                                              << "l'opzione --json è data più di una volta" << "uso: ";
    QTest::newRow("repeated --lang") << QStringList{"--lang", "it", "--lang", "it"}
                                     << "option --lang is given more than once" << "usage: ";
    QTest::newRow("parameter count, Italian") << QStringList{"--lang", "it", "--params", "1,2"}
                                              << "la forma 5 ha 6 parametri, non 2" << "uso: ";
}

// Every message of a refused command line is in one language: that of
// --lang, or English when --lang is absent or is itself the fault.
void TestSolverCli::oneLanguagePerRun()
{
    // Run as a separate test so that each row checks both the reason and the usage line against
    // the same language.
    QFETCH(QStringList, args);
    QFETCH(QString, reason);
    QFETCH(QString, usage);
    const Run r = run(args);
    QCOMPARE(r.status, 2);
    QVERIFY(r.out.isEmpty());
    const QStringList lines = QString::fromUtf8(r.err).split('\n', Qt::SkipEmptyParts);
    // Exactly two non-empty lines, the reason and the usage, are expected.
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[0], "kerno-levels: " + reason);
    QVERIFY2(lines[1].startsWith(usage + "kerno-levels"), qPrintable(lines[1]));
}

// Exit 2, one line of reason plus the usage on standard error, no calculation.
void TestSolverCli::badArguments()
{
    QFETCH(QStringList, args);
    // Each row runs twice, plain and with --json appended. This shows that --json does not turn a
    // command-line refusal into JSON on standard output.
    for (const bool json : {false, true}) {
        const Run r = run(json ? args + QStringList{"--json"} : args);
        QCOMPARE(r.status, 2);
        QVERIFY(r.out.isEmpty());
        const QStringList lines = QString::fromUtf8(r.err).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 2);
        QVERIFY(lines[0].startsWith("kerno-levels: "));
        QVERIFY(lines[1].startsWith("usage: kerno-levels"));
    }
}

// The nucleus and parameters the dialogs refuse, with the dialogs' texts in
// the language asked for.
void TestSolverCli::refusalsNameTheFault_data()
{
    // Parameter positions in the messages count from 1: in "60,-60,10,10,4.1,0.5" the negative
    // depth is value 2. 1e39 lies beyond single precision but gets the same open-range message as
    // the radius 1e6.
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("reason");
    QTest::newRow("N 99999 is too large") << QStringList{"--lang", "en", "--N", "99999"}
                                          << "The Number of Neutrons Is Too Large: Z + N at Most 32767";
    QTest::newRow("N 99999, Italian") << QStringList{"--N", "99999", "--lang", "it"}
                                      << "Il Numero di Neutroni è Troppo Grande: Z + N al Massimo 32767";
    QTest::newRow("Z 112") << QStringList{"--lang", "en", "--Z", "112"}
                           << "The Number of Protons Is Too Large: at Most 111";
    QTest::newRow("Z negative") << QStringList{"--Z", "-1", "--lang", "en"} << "The Number of Protons Cannot Be Negative";
    QTest::newRow("N negative") << QStringList{"--lang=it", "--N", "-3"} << "Il Numero di Neutroni Non Può Essere Negativo";
    QTest::newRow("no nucleons") << QStringList{"--Z", "0", "--N", "0", "--lang", "en"}
                                 << "The Nucleus Must Have at Least One Nucleon: Z + N >= 1";
    QTest::newRow("negative depth") << QStringList{"--lang", "en", "--params", "60,-60,10,10,4.1,0.5"}
                                    << "The Depth of the Potential Cannot Be Negative (--params, value 2)";
    QTest::newRow("radius 0, Italian") << QStringList{"--lang", "it", "--shape", "1", "--params", "60,60,0"}
                                       << "Il Raggio del Potenziale Deve Essere Maggiore di 0 (--params, valore 3)";
    QTest::newRow("N 99999 without --lang") << QStringList{"--N", "99999"}
                                            << "The Number of Neutrons Is Too Large: Z + N at Most 32767";
    QTest::newRow("beyond single precision") << QStringList{"--lang", "en", "--params", "60,60,1e39,10,4.1,0.5"}
                                             << "The Value Must Lie between -10000 and 10000, Both Excluded (--params, value 3)";
    QTest::newRow("radius 1e6") << QStringList{"--lang", "en", "--params", "60,60,10,10,1e6,0.5"}
                                << "The Value Must Lie between -10000 and 10000, Both Excluded (--params, value 5)";
}

void TestSolverCli::refusalsNameTheFault()
{
    // Only the first line, the reason, is checked here; badArguments covers the usage line.
    QFETCH(QStringList, args);
    QFETCH(QString, reason);
    const Run r = run(args);
    QCOMPARE(r.status, 2);
    QVERIFY(r.out.isEmpty());
    const QStringList lines = QString::fromUtf8(r.err).split('\n', Qt::SkipEmptyParts);
    QVERIFY(!lines.isEmpty());
    QCOMPARE(lines[0], "kerno-levels: " + reason);
}

// parameters is the expected length of "params": 6 for shape 5 and 3 for shape 2. The "rounded
// nucleus" row expects 20.5 to give 20 and 21.5 to give 22, so non-integer counts are accepted and
// rounded, here to the even neighbour.
void TestSolverCli::jsonShape_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("Z");
    QTest::addColumn<int>("N");
    QTest::addColumn<int>("shape");
    QTest::addColumn<int>("parameters");
    QTest::addColumn<bool>("spinOrbit");
    QTest::newRow("defaults") << QStringList{} << 20 << 20 << 5 << 6 << true;
    QTest::newRow("208Pb") << QStringList{"--Z", "82", "--N", "126"} << 82 << 126 << 5 << 6 << true;
    QTest::newRow("finite well") << QStringList{"--shape", "2", "--Z", "8", "--N", "8"} << 8 << 8 << 2 << 3 << false;
    QTest::newRow("rounded nucleus") << QStringList{"--Z", "20.5", "--N", "21.5"} << 20 << 22 << 5 << 6 << true;
}

// Checks the exact key sets at the top level, for each kind and for each state. It also checks
// that states are sorted by rising negative energy and that their total capacity holds the kind's
// nucleons.
void TestSolverCli::jsonShape()
{
    QFETCH(QStringList, args);
    QFETCH(int, Z);
    QFETCH(int, N);
    QFETCH(int, shape);
    QFETCH(int, parameters);
    QFETCH(bool, spinOrbit);
    const Run r = run(args + QStringList{"--json"});
    QCOMPARE(r.status, 0);
    // error.error is compared with NoError so that malformed output fails here rather than as an
    // empty object later.
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(r.out, &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
    const QJsonObject o = doc.object();
    QCOMPARE(keysOf(o), (QSet<QString>{"Z", "N", "A", "shape", "params", "spin_orbit", "protons", "neutrons"}));
    QCOMPARE(o["Z"].toInt(), Z);
    QCOMPARE(o["N"].toInt(), N);
    QCOMPARE(o["A"].toInt(), Z + N);
    QCOMPARE(o["shape"].toInt(), shape);
    QCOMPARE(o["params"].toArray().size(), parameters);
    QVERIFY(o["spin_orbit"].isBool());
    QCOMPARE(o["spin_orbit"].toBool(), spinOrbit);
    // The array is read in the same order as the loop below, protons then neutrons, through
    // kindIndex.
    const int nucleons[2] = {Z, N};
    int kindIndex = 0;
    for (const char* kind : {"protons", "neutrons"}) {
        const QJsonObject k = o[kind].toObject();
        QCOMPARE(keysOf(k), (QSet<QString>{"HStep", "NGrid", "VMin", "fermi_energy", "states"}));
        QVERIFY(k["HStep"].toDouble() > 0);
        QVERIFY(k["NGrid"].toInt() >= 10 && k["NGrid"].toInt() <= 200);
        QVERIFY(k["VMin"].toDouble() < 0);
        QVERIFY(k["fermi_energy"].isDouble());
        // The Fermi energy must lie inside the well, above its bottom VMin and below 0.
        QVERIFY(k["fermi_energy"].toDouble() > k["VMin"].toDouble() && k["fermi_energy"].toDouble() < 0);
        const QJsonArray states = k["states"].toArray();
        QVERIFY(!states.isEmpty());
        // Starts far below any energy so the first state passes. The check uses >=, so equal
        // energies in a row are allowed.
        double last = -1e300;
        int places = 0;
        for (const QJsonValue& v : states) {
            const QJsonObject s = v.toObject();
            QCOMPARE(keysOf(s), (QSet<QString>{"l", "j2", "n", "E"}));
            const int l = s["l"].toInt(), j2 = s["j2"].toInt();
            // With spin-orbit, j2 is 2l+1 or 2l-1. Without it, only 2l+1 is written, so the l = 0
            // check cannot accept j2 = -1.
            QVERIFY(j2 == 2 * l + 1 || (spinOrbit && j2 == 2 * l - 1));
            QVERIFY(s["n"].toInt() >= 1);
            QVERIFY(s["E"].toDouble() >= last && s["E"].toDouble() < 0);
            last = s["E"].toDouble();
            // With spin-orbit, a level holds 2j+1 = j2+1 nucleons. Without it, both j values
            // merge, giving 2(2l+1): a 1d level then holds 10 = 6 + 4.
            places += spinOrbit ? j2 + 1 : 2 * (2 * l + 1);
        }
        QVERIFY(places >= nucleons[kindIndex++]);
    }
}

// Each E reads back to exactly the single-precision value the calculation stored.
void TestSolverCli::jsonEnergiesRoundTrip()
{
    // Runs the same nucleus in process through applyNucleus and BoundSearch and compares the
    // printed numbers with the stored ones. This relies on applyNucleus giving the defaults the
    // command uses.
    const Run r = run({"--Z", "82", "--N", "126", "--json"});
    QCOMPARE(r.status, 0);
    Model m;
    applyNucleus(m, 82, 126);
    Results res;
    SolverWork work;
    QVERIFY(BoundSearch(m, res, work).ok);
    const QStringList texts = energyTexts(r.out);
    // The count must equal the number of stored states, and the index below walks kind 1 and then
    // kind 2, matching the order in which the texts appear.
    QCOMPARE(texts.size(), res.NStates[1] + res.NStates[2]);
    int index = 0;
    for (int k = 1; k <= 2; ++k)
        for (int i = 1; i <= res.NStates[k]; ++i) {
            const QByteArray t = texts[index++].toLatin1();
            float value = 0;
            // from_chars into a float must consume the whole text; trailing characters or a parse
            // error fail the check on the next line.
            const auto parsed = std::from_chars(t.constData(), t.constData() + t.size(), value);
            QVERIFY(parsed.ec == std::errc() && parsed.ptr == t.constData() + t.size());
            QCOMPARE(value, res.EBound[k][i]);
            // shortest: one digit fewer would not read back
            QVERIFY(t.size() <= 12);
        }
    const QJsonObject o = QJsonDocument::fromJson(r.out).object();
    // The printed VMin is narrowed to float before it is compared with the value kept in the work
    // area. HStep and NGrid are compared as printed.
    QCOMPARE(float(o["protons"].toObject()["VMin"].toDouble()), work.VMinKind[1]);
    QCOMPARE(o["neutrons"].toObject()["HStep"].toDouble(), work.HStep);
    QCOMPARE(o["neutrons"].toObject()["NGrid"].toInt(), int(work.NGrid));
}

// The Fermi energy of a kind is printed only when it is defined, and the text
// and the JSON object say the same: a line with the value, or null and no line.
void TestSolverCli::jsonWithoutNucleons_data()
{
    // Zero protons or zero neutrons make that kind's Fermi energy undefined; the both-kinds row
    // checks the usual case.
    QTest::addColumn<int>("Z");
    QTest::addColumn<int>("N");
    QTest::newRow("no protons") << 0 << 8;
    QTest::newRow("no neutrons") << 8 << 0;
    QTest::newRow("both kinds") << 20 << 20;
}

void TestSolverCli::jsonWithoutNucleons()
{
    QFETCH(int, Z);
    QFETCH(int, N);
    // English is forced so that the text lines start with "Fermi Energy" and can be matched
    // against strings built from the JSON.
    const QStringList nucleus{"--lang", "en", "--Z", QString::number(Z), "--N", QString::number(N)};
    const Run j = run(nucleus + QStringList{"--json"});
    QCOMPARE(j.status, 0);
    const QJsonObject o = QJsonDocument::fromJson(j.out).object();
    QStringList fromJson;
    for (const char* kind : {"protons", "neutrons"}) {
        const QJsonValue f = o[kind].toObject()["fermi_energy"];
        const bool hasNucleons = (QLatin1String(kind) == QLatin1String("protons") ? Z : N) > 0;
        // fermi_energy is null exactly when the kind has no nucleons, and a number otherwise.
        QCOMPARE(f.isNull(), !hasNucleons);
        QVERIFY(f.isNull() || f.isDouble());
        if (f.isDouble())
            fromJson << "Fermi Energy: " + QString::number(f.toDouble(), 'f', 2);
    }
    const Run t = run(nucleus);
    QCOMPARE(t.status, 0);
    QStringList fromText;
    for (const QString& line : QString::fromUtf8(t.out).split('\n'))
        if (line.startsWith("Fermi Energy"))
            fromText << line;
    // Equal lists mean the same kinds appear in both outputs with identical rounded values.
    QCOMPARE(fromText, fromJson);
}

void TestSolverCli::jsonError()
{
    // A calculation refusal with --json exits with 1 and still writes a JSON object to standard
    // output, one holding only "error". No --lang is given, so the text is Italian while "kind"
    // stays an English word.
    const Run r = run({"--json", "--params", "10,10,10,10,4.1,0.5"});
    QCOMPARE(r.status, 1);
    QJsonParseError error;
    const QJsonObject o = QJsonDocument::fromJson(r.out, &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);
    QCOMPARE(keysOf(o), QSet<QString>{"error"});
    const QJsonObject e = o["error"].toObject();
    QCOMPARE(keysOf(e), (QSet<QString>{"message", "kind", "text"}));
    // message is a number that identifies the refusal: 3 for the shallow well that cannot hold 20
    // protons here, 1 for too many l = 0 roots below.
    QCOMPARE(e["message"].toInt(), 3);
    QCOMPARE(e["kind"].toString(), QString("Protons"));
    QCOMPARE(e["text"].toString(), QString("Il Potenziale NON può Accomodare 20 Protoni"));
    // Standard error carries the same text as the JSON error, so scripts reading either stream see
    // one message.
    QCOMPARE(QString::fromUtf8(r.err).trimmed(), e["text"].toString());

    const Run roots = run({"--json", "--lang", "en", "--shape", "1", "--params", "60,60,50"});
    QCOMPARE(roots.status, 1);
    QCOMPARE(QJsonDocument::fromJson(roots.out).object()["error"].toObject()["message"].toInt(), 1);
}

// Six values for Woods-Saxon: both strengths 0 turn the spin-orbit term off
// and the diffuseness is raised to 0.05.
void TestSolverCli::parametersAsTheDialogTakesThem()
{
    // Both spin-orbit strengths set to 0 switch the term off, and a diffuseness of 0 in position 6
    // is raised to 0.05. The radius in position 5 passes through unchanged as 4.1.
    const Run r = run({"--json", "--params", "60,60,0,0,4.1,0"});
    QCOMPARE(r.status, 0);
    const QJsonObject o = QJsonDocument::fromJson(r.out).object();
    QCOMPARE(o["spin_orbit"].toBool(), false);
    const QJsonArray p = o["params"].toArray();
    QCOMPARE(p.size(), 6);
    QCOMPARE(float(p[5].toDouble()), 0.05f);
    QCOMPARE(float(p[4].toDouble()), 4.1f);
    // With spin-orbit off, every neutron state must carry j2 = 2l+1.
    for (const QJsonValue& s : o["neutrons"].toObject()["states"].toArray())
        QCOMPARE(s.toObject()["j2"].toInt(), 2 * s.toObject()["l"].toInt() + 1);
}

// Without --params a shape takes its defaults for the chosen nucleus.
void TestSolverCli::shapeDefaultsForTheNucleus()
{
    // The oscillator (shape 3) takes three defaults derived from the nucleus: its depth from
    // oscillatorDepth(Z, N) and its radius from defaultRadius(A), with A = 82 + 126 = 208.
    const Run osc = run({"--json", "--shape", "3", "--Z", "82", "--N", "126"});
    QCOMPARE(osc.status, 0);
    const QJsonArray p = QJsonDocument::fromJson(osc.out).object()["params"].toArray();
    QCOMPARE(p.size(), 3);
    QCOMPARE(float(p[0].toDouble()), float(oscillatorDepth(82, 126)));
    QCOMPARE(float(p[2].toDouble()), float(defaultRadius(208)));

    // Woods-Saxon defaults for 16O: depth 60 in position 1 and radius 3.02 in position 5.
    const Run ws = run({"--json", "--Z", "8", "--N", "8"});
    const QJsonArray q = QJsonDocument::fromJson(ws.out).object()["params"].toArray();
    QCOMPARE(float(q[4].toDouble()), 3.02f);
    QCOMPARE(float(q[0].toDouble()), 60.0f);
}

void TestSolverCli::plainOutput()
{
    // With no arguments, the run uses Italian and the default nucleus, 40Ca in the Woods-Saxon
    // well.
    const Run it = run({});
    QCOMPARE(it.status, 0);
    const QString text = QString::fromUtf8(it.out);
    QVERIFY(text.startsWith("Nucleo: Z = 20, N = 20, A = 40"));
    QVERIFY(text.contains("Potenziale: Saxon-Woods"));
    QVERIFY(text.contains("Protoni") && text.contains("Neutroni"));
    // A table row holds l, j, n and the energy separated by tabs, with the energy padded and given
    // to two decimals: the lowest l = 0, j = 1/2, n = 1 level at -38.64.
    QVERIFY(text.contains("0\t1/2\t1\t   -38.64"));
    // One Fermi energy line per kind, since both kinds have nucleons.
    QCOMPARE(text.count("Energia di Fermi: "), 2);

    // Shape 2, the finite well, has no spin-orbit term, so the English table drops the j column.
    const Run en = run({"--lang", "en", "--shape", "2"});
    QCOMPARE(en.status, 0);
    const QString t2 = QString::fromUtf8(en.out);
    QVERIFY(t2.startsWith("Nucleus: Z = 20, N = 20"));
    QVERIFY(t2.contains("Potential: Well"));
    QCOMPARE(t2.count("Fermi Energy: "), 2);
    // three columns without the spin-orbit term
    QVERIFY(t2.contains("\nl\tn\tE\n"));
}

// Creates a QCoreApplication without a GUI before running the slots, which the QProcess calls
// above run under.
QTEST_GUILESS_MAIN(TestSolverCli)
#include "tst_solver_cli.moc"

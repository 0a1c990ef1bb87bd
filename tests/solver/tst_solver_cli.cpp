// kerno-levels as a teacher's script sees it: exit statuses, messages on
// standard error, and the shape of its JSON object.
#include "model/commands.h"
#include "model/defaults.h"
#include "model/measured.h"
#include "model/model.h"
#include "solver/boundsearch.h"
#include "solver/comparison.h"
#include "solver/densities.h"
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

struct Run {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

Run run(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral(KERNO_LEVELS_PATH), args);
    Run r;
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit)
        return r;
    r.status = p.exitCode();
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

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
    QStringList texts;
    const QRegularExpression re(QStringLiteral("\"E\":([-+0-9.eE]+)"));
    for (auto it = re.globalMatch(QString::fromUtf8(out)); it.hasNext();)
        texts << it.next().captured(1);
    return texts;
}

} // namespace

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
    void presetFollowsNucleus_data();
    void presetFollowsNucleus();
    void presetRefusals_data();
    void presetRefusals();
    void listPresets();
    void radiiAsComputed_data();
    void radiiAsComputed();
    void compareAsComputed_data();
    void compareAsComputed();
    void compareWithoutData();
    void compareText();
};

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
    QTest::newRow("preset without a name") << QStringList{"--preset"};
    QTest::newRow("preset for shape 3") << QStringList{"--preset", "rost", "--shape", "3"};
    QTest::newRow("repeated Z") << QStringList{"--Z", "8", "--Z", "20"};
    QTest::newRow("repeated params") << QStringList{"--params=60,60,10,10,4.1,0.5", "--params", "60,60,0,0,4.1,0.5"};
    QTest::newRow("repeated language") << QStringList{"--lang", "en", "--lang=it"};
}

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
    QTest::newRow("unknown parameter set, Italian")
        << QStringList{"--preset", "nilsson", "--lang", "it"}
        << "parametrizzazione sconosciuta 'nilsson'; quelle note sono: kerno-default, bohr-mottelson, "
           "blomqvist-wahlborn, chepurnov, rost, universal, seminole"
        << "uso: ";
    QTest::newRow("parameter set for shape 2, Italian") << QStringList{"--lang", "it", "--shape", "2", "--preset", "rost"}
                                                        << "una parametrizzazione (--preset) vale per la forma 5, Saxon-Woods"
                                                        << "uso: ";
}

// Every message of a refused command line is in one language: that of
// --lang, or English when --lang is absent or is itself the fault.
void TestSolverCli::oneLanguagePerRun()
{
    QFETCH(QStringList, args);
    QFETCH(QString, reason);
    QFETCH(QString, usage);
    const Run r = run(args);
    QCOMPARE(r.status, 2);
    QVERIFY(r.out.isEmpty());
    const QStringList lines = QString::fromUtf8(r.err).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[0], "kerno-levels: " + reason);
    QVERIFY2(lines[1].startsWith(usage + "kerno-levels"), qPrintable(lines[1]));
}

// Exit 2, one line of reason plus the usage on standard error, no calculation.
void TestSolverCli::badArguments()
{
    QFETCH(QStringList, args);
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
    QFETCH(QStringList, args);
    QFETCH(QString, reason);
    const Run r = run(args);
    QCOMPARE(r.status, 2);
    QVERIFY(r.out.isEmpty());
    const QStringList lines = QString::fromUtf8(r.err).split('\n', Qt::SkipEmptyParts);
    QVERIFY(!lines.isEmpty());
    QCOMPARE(lines[0], "kerno-levels: " + reason);
}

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
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(r.out, &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
    const QJsonObject o = doc.object();
    QCOMPARE(keysOf(o), (QSet<QString>{"Z", "N", "A", "shape", "params", "spin_orbit", "preset", "protons", "neutrons",
                                       "radii"}));
    // the parameter set of Woods-Saxon; none for the other shapes
    if (shape == 5)
        QCOMPARE(o["preset"].toString(), QStringLiteral("kerno-default"));
    else
        QVERIFY(o["preset"].isNull());
    const QJsonObject radii = o["radii"].toObject();
    QCOMPARE(keysOf(radii), (QSet<QString>{"proton", "neutron", "matter", "charge", "charge_measured"}));
    for (const char* r : {"proton", "neutron", "matter", "charge"})
        QVERIFY(radii[r].toDouble() > 1.0 && radii[r].toDouble() < 10.0);
    QCOMPARE(o["Z"].toInt(), Z);
    QCOMPARE(o["N"].toInt(), N);
    QCOMPARE(o["A"].toInt(), Z + N);
    QCOMPARE(o["shape"].toInt(), shape);
    QCOMPARE(o["params"].toArray().size(), parameters);
    QVERIFY(o["spin_orbit"].isBool());
    QCOMPARE(o["spin_orbit"].toBool(), spinOrbit);
    const int nucleons[2] = {Z, N};
    int kindIndex = 0;
    for (const char* kind : {"protons", "neutrons"}) {
        const QJsonObject k = o[kind].toObject();
        QCOMPARE(keysOf(k), (QSet<QString>{"HStep", "NGrid", "VMin", "fermi_energy", "states"}));
        QVERIFY(k["HStep"].toDouble() > 0);
        QVERIFY(k["NGrid"].toInt() >= 10 && k["NGrid"].toInt() <= 200);
        QVERIFY(k["VMin"].toDouble() < 0);
        QVERIFY(k["fermi_energy"].isDouble());
        QVERIFY(k["fermi_energy"].toDouble() > k["VMin"].toDouble() && k["fermi_energy"].toDouble() < 0);
        const QJsonArray states = k["states"].toArray();
        QVERIFY(!states.isEmpty());
        double last = -1e300;
        int places = 0;
        for (const QJsonValue& v : states) {
            const QJsonObject s = v.toObject();
            QCOMPARE(keysOf(s), (QSet<QString>{"l", "j2", "n", "E"}));
            const int l = s["l"].toInt(), j2 = s["j2"].toInt();
            QVERIFY(j2 == 2 * l + 1 || (spinOrbit && j2 == 2 * l - 1));
            QVERIFY(s["n"].toInt() >= 1);
            QVERIFY(s["E"].toDouble() >= last && s["E"].toDouble() < 0);
            last = s["E"].toDouble();
            places += spinOrbit ? j2 + 1 : 2 * (2 * l + 1);
        }
        QVERIFY(places >= nucleons[kindIndex++]);
    }
}

// Each E reads back to exactly the single-precision value the calculation stored.
void TestSolverCli::jsonEnergiesRoundTrip()
{
    const Run r = run({"--Z", "82", "--N", "126", "--json"});
    QCOMPARE(r.status, 0);
    Model m;
    applyNucleus(m, 82, 126);
    Results res;
    SolverWork work;
    QVERIFY(BoundSearch(m, res, work).ok);
    const QStringList texts = energyTexts(r.out);
    QCOMPARE(texts.size(), res.NStates[1] + res.NStates[2]);
    int index = 0;
    for (int k = 1; k <= 2; ++k)
        for (int i = 1; i <= res.NStates[k]; ++i) {
            const QByteArray t = texts[index++].toLatin1();
            float value = 0;
            const auto parsed = std::from_chars(t.constData(), t.constData() + t.size(), value);
            QVERIFY(parsed.ec == std::errc() && parsed.ptr == t.constData() + t.size());
            QCOMPARE(value, res.EBound[k][i]);
            // shortest: one digit fewer would not read back
            QVERIFY(t.size() <= 12);
        }
    const QJsonObject o = QJsonDocument::fromJson(r.out).object();
    QCOMPARE(float(o["protons"].toObject()["VMin"].toDouble()), work.VMinKind[1]);
    QCOMPARE(o["neutrons"].toObject()["HStep"].toDouble(), work.HStep);
    QCOMPARE(o["neutrons"].toObject()["NGrid"].toInt(), int(work.NGrid));
}

// The Fermi energy of a kind is printed only when it is defined, and the text
// and the JSON object say the same: a line with the value, or null and no line.
void TestSolverCli::jsonWithoutNucleons_data()
{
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
    const QStringList nucleus{"--lang", "en", "--Z", QString::number(Z), "--N", QString::number(N)};
    const Run j = run(nucleus + QStringList{"--json"});
    QCOMPARE(j.status, 0);
    const QJsonObject o = QJsonDocument::fromJson(j.out).object();
    QStringList fromJson;
    for (const char* kind : {"protons", "neutrons"}) {
        const QJsonValue f = o[kind].toObject()["fermi_energy"];
        const bool hasNucleons = (QLatin1String(kind) == QLatin1String("protons") ? Z : N) > 0;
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
    QCOMPARE(fromText, fromJson);
}

void TestSolverCli::jsonError()
{
    const Run r = run({"--json", "--params", "10,10,10,10,4.1,0.5"});
    QCOMPARE(r.status, 1);
    QJsonParseError error;
    const QJsonObject o = QJsonDocument::fromJson(r.out, &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);
    QCOMPARE(keysOf(o), QSet<QString>{"error"});
    const QJsonObject e = o["error"].toObject();
    QCOMPARE(keysOf(e), (QSet<QString>{"message", "kind", "text"}));
    QCOMPARE(e["message"].toInt(), 3);
    QCOMPARE(e["kind"].toString(), QString("Protons"));
    QCOMPARE(e["text"].toString(), QString("Il Potenziale NON può Accomodare 20 Protoni"));
    QCOMPARE(QString::fromUtf8(r.err).trimmed(), e["text"].toString());

    const Run roots = run({"--json", "--lang", "en", "--shape", "1", "--params", "60,60,50"});
    QCOMPARE(roots.status, 1);
    QCOMPARE(QJsonDocument::fromJson(roots.out).object()["error"].toObject()["message"].toInt(), 1);
}

// Six values for Woods-Saxon: both strengths 0 turn the spin-orbit term off
// and the diffuseness is raised to 0.05.
void TestSolverCli::parametersAsTheDialogTakesThem()
{
    const Run r = run({"--json", "--params", "60,60,0,0,4.1,0"});
    QCOMPARE(r.status, 0);
    const QJsonObject o = QJsonDocument::fromJson(r.out).object();
    QCOMPARE(o["spin_orbit"].toBool(), false);
    const QJsonArray p = o["params"].toArray();
    QCOMPARE(p.size(), 6);
    QCOMPARE(float(p[5].toDouble()), 0.05f);
    QCOMPARE(float(p[4].toDouble()), 4.1f);
    for (const QJsonValue& s : o["neutrons"].toObject()["states"].toArray())
        QCOMPARE(s.toObject()["j2"].toInt(), 2 * s.toObject()["l"].toInt() + 1);
}

// Without --params a shape takes its defaults for the chosen nucleus.
void TestSolverCli::shapeDefaultsForTheNucleus()
{
    const Run osc = run({"--json", "--shape", "3", "--Z", "82", "--N", "126"});
    QCOMPARE(osc.status, 0);
    const QJsonArray p = QJsonDocument::fromJson(osc.out).object()["params"].toArray();
    QCOMPARE(p.size(), 3);
    QCOMPARE(float(p[0].toDouble()), float(oscillatorDepth(82, 126)));
    QCOMPARE(float(p[2].toDouble()), float(defaultRadius(208)));

    const Run ws = run({"--json", "--Z", "8", "--N", "8"});
    const QJsonArray q = QJsonDocument::fromJson(ws.out).object()["params"].toArray();
    QCOMPARE(float(q[4].toDouble()), 3.02f);
    QCOMPARE(float(q[0].toDouble()), 60.0f);
}

void TestSolverCli::plainOutput()
{
    const Run it = run({});
    QCOMPARE(it.status, 0);
    const QString text = QString::fromUtf8(it.out);
    QVERIFY(text.startsWith("Nucleo: Z = 20, N = 20, A = 40"));
    QVERIFY(text.contains("Potenziale: Saxon-Woods"));
    QVERIFY(text.contains("Protoni") && text.contains("Neutroni"));
    QVERIFY(text.contains("0\t1/2\t1\t   -38.64"));
    QCOMPARE(text.count("Energia di Fermi: "), 2);

    const Run en = run({"--lang", "en", "--shape", "2"});
    QCOMPARE(en.status, 0);
    const QString t2 = QString::fromUtf8(en.out);
    QVERIFY(t2.startsWith("Nucleus: Z = 20, N = 20"));
    QVERIFY(t2.contains("Potential: Well"));
    QCOMPARE(t2.count("Fermi Energy: "), 2);
    // three columns without the spin-orbit term
    QVERIFY(t2.contains("\nl\tn\tE\n"));
}

// A set on the command line gives its values for the nucleus of --Z and
// --N, whatever the order of the options (values of the data document's
// check table, rounded there to 0.01 and R to 0.001).
void TestSolverCli::presetFollowsNucleus_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("preset");
    QTest::addColumn<QList<double>>("params");
    QTest::newRow("universal, 208Pb") << QStringList{"--preset", "universal", "--Z", "82", "--N", "126"} << "universal"
                                      << QList<double>{58.62, 44.06, 11.77, 7.92, 7.554, 0.700};
    QTest::newRow("nucleus first") << QStringList{"--Z", "82", "--N", "126", "--preset=chepurnov"} << "chepurnov"
                                   << QList<double>{60.40, 46.20, 11.41, 8.72, 7.347, 0.630};
    QTest::newRow("seminole, 40Ca") << QStringList{"--preset", "seminole"} << "seminole"
                                    << QList<double>{54.55, 54.55, 7.29, 7.29, 4.309, 0.662};
    QTest::newRow("bohr-mottelson, 40Ca") << QStringList{"--preset", "bohr-mottelson", "--shape", "5"}
                                          << "bohr-mottelson" << QList<double>{51.00, 51.00, 9.05, 9.05, 4.343, 0.670};
    QTest::newRow("kerno-default, 208Pb") << QStringList{"--preset", "kerno-default", "--Z", "82", "--N", "126"}
                                          << "kerno-default" << QList<double>{60, 60, 10, 10, 7.10, 0.5};
}

void TestSolverCli::presetFollowsNucleus()
{
    QFETCH(QStringList, args);
    QFETCH(QString, preset);
    QFETCH(QList<double>, params);
    const Run r = run(args + QStringList{"--json"});
    QCOMPARE(r.status, 0);
    const QJsonObject o = QJsonDocument::fromJson(r.out).object();
    QCOMPARE(o["preset"].toString(), preset);
    const QJsonArray got = o["params"].toArray();
    QCOMPARE(got.size(), 6);
    for (int i = 0; i < 6; ++i)
        QVERIFY2(std::abs(got[i].toDouble() - params[i]) <= (i >= 4 ? 0.00051 : 0.0051),
                 qPrintable(QString("value %1: %2").arg(i + 1).arg(got[i].toDouble())));
    QCOMPARE(o["spin_orbit"].toBool(), true);
    // the text output names the set
    const Run plain = run(args + QStringList{"--lang", "en"});
    QCOMPARE(plain.status, 0);
    QVERIFY(plain.out.contains("Parameter set: "));
}

void TestSolverCli::presetRefusals_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("reason");
    QTest::newRow("with --params") << QStringList{"--preset", "rost", "--params", "60,60,10,10,4.1,0.5"}
                                   << "--preset and --params both set the parameters: give one of them";
    QTest::newRow("--params first") << QStringList{"--params", "60,60,10,10,4.1,0.5", "--preset", "rost"}
                                    << "--preset and --params both set the parameters: give one of them";
    QTest::newRow("unknown name")
        << QStringList{"--preset", "woods-saxon"}
        << "unknown parameter set 'woods-saxon'; the sets are: kerno-default, bohr-mottelson, blomqvist-wahlborn, "
           "chepurnov, rost, universal, seminole";
    QTest::newRow("name with a capital") << QStringList{"--preset", "Rost"}
                                         << "unknown parameter set 'Rost'; the sets are: kerno-default, "
                                            "bohr-mottelson, blomqvist-wahlborn, chepurnov, rost, universal, seminole";
    QTest::newRow("custom is no set") << QStringList{"--preset", "custom"}
                                      << "unknown parameter set 'custom'; the sets are: kerno-default, "
                                         "bohr-mottelson, blomqvist-wahlborn, chepurnov, rost, universal, seminole";
    QTest::newRow("other shape") << QStringList{"--shape", "2", "--preset", "rost"}
                                 << "a parameter set (--preset) is for shape 5, Woods-Saxon";
}

void TestSolverCli::presetRefusals()
{
    QFETCH(QStringList, args);
    QFETCH(QString, reason);
    const Run r = run(args);
    QCOMPARE(r.status, 2);
    QVERIFY(r.out.isEmpty());
    const QStringList lines = QString::fromUtf8(r.err).split('\n', Qt::SkipEmptyParts);
    QVERIFY(!lines.isEmpty());
    QCOMPARE(lines[0], "kerno-levels: " + reason);
}

// --list-presets: every set with its source and its six numbers for the nucleus.
void TestSolverCli::listPresets()
{
    const Run r = run({"--list-presets", "--Z", "82", "--N", "126", "--lang", "en"});
    QCOMPARE(r.status, 0);
    const QString out = QString::fromUtf8(r.out);
    for (const char* key : {"kerno-default: Kerno default", "bohr-mottelson: Bohr–Mottelson",
                            "blomqvist-wahlborn: Blomqvist–Wahlborn", "chepurnov: Chepurnov", "rost: Rost",
                            "universal: Universal", "seminole: Seminole"})
        QVERIFY2(out.contains(QString::fromUtf8(key)), key);
    QVERIFY(out.contains("Nuclear Structure"));
    QVERIFY(out.contains("arXiv:0709.3525"));
    QVERIFY(out.contains("Comput. Phys. Commun. 46 (1987) 379"));
    // the Rost line of 208Pb
    QVERIFY(out.contains("V_p0 = 58.62339, V_n0 = 44.06177, V_pso = 5.817337, V_nso = 7.125571, R_0 = 7.554365, d = .7"));

    const Run j = run({"--list-presets", "--json", "--Z", "8", "--N", "8"});
    QCOMPARE(j.status, 0);
    const QJsonObject o = QJsonDocument::fromJson(j.out).object();
    QCOMPARE(o["A"].toInt(), 16);
    const QJsonArray sets = o["presets"].toArray();
    QCOMPARE(sets.size(), 7);
    QCOMPARE(sets[0].toObject()["preset"].toString(), QStringLiteral("kerno-default"));
    QCOMPARE(sets[0].toObject()["name"].toString(), QStringLiteral("predefinita di Kerno"));
    // Seminole for 16O, worked out by hand: 52.06 (1 + 3 x 0.639/16), and
    // 0.0055214 x 24.1 x 52.06 x (16/15)^2 for the spin-orbit strengths
    const QJsonObject seminole = sets[6].toObject();
    QCOMPARE(seminole["preset"].toString(), QStringLiteral("seminole"));
    const QJsonArray v = seminole["params"].toArray();
    QVERIFY(std::abs(v[0].toDouble() - 58.2974) < 1e-3);
    QVERIFY(std::abs(v[2].toDouble() - 7.8818) < 1e-3);
    QVERIFY(std::abs(v[4].toDouble() - 3.1750) < 1e-3);

    // a refused nucleus is refused here too
    QCOMPARE(run({"--list-presets", "--Z", "200"}).status, 2);
}

void TestSolverCli::radiiAsComputed_data()
{
    QTest::addColumn<int>("Z");
    QTest::addColumn<int>("N");
    QTest::addColumn<double>("measured"); // 0: no measured charge radius
    QTest::newRow("208Pb") << 82 << 126 << 5.5012;
    QTest::newRow("40Ca") << 20 << 20 << 3.4776;
    QTest::newRow("56Ni, levels but no radius") << 28 << 28 << 0.0;
    QTest::newRow("12C") << 6 << 6 << 0.0;
    QTest::newRow("no protons") << 0 << 8 << 0.0;
    QTest::newRow("no neutrons") << 8 << 0 << 0.0;
}

// The radii of the JSON object are those of the calculated densities, and the
// measured charge radius comes with its uncertainty where it is known.
void TestSolverCli::radiiAsComputed()
{
    QFETCH(int, Z);
    QFETCH(int, N);
    QFETCH(double, measured);
    const Run r = run({"--Z", QString::number(Z), "--N", QString::number(N), "--json"});
    QCOMPARE(r.status, 0);
    const QJsonObject radii = QJsonDocument::fromJson(r.out).object()["radii"].toObject();

    Model m;
    applyNucleus(m, Z, N);
    Results results;
    SolverWork work;
    QVERIFY(BoundSearch(m, results, work).ok);
    const RmsRadii expected = rmsRadii(computeDensities(m, results), Z, N);
    const std::pair<const char*, std::optional<double>> values[] = {
        {"proton", expected.proton}, {"neutron", expected.neutron}, {"matter", expected.matter}, {"charge", expected.charge}};
    for (const auto& [key, value] : values) {
        QCOMPARE(radii[key].isNull(), !value.has_value());
        if (value)
            QCOMPARE(radii[key].toDouble(), *value);
    }
    const QJsonValue m2 = radii["charge_measured"];
    QCOMPARE(m2.isNull(), measured == 0.0);
    if (measured != 0.0) {
        QCOMPARE(m2.toObject()["value"].toDouble(), measured);
        QVERIFY(m2.toObject()["uncertainty"].toDouble() > 0);
    }

    const Run t = run({"--Z", QString::number(Z), "--N", QString::number(N), "--lang", "en"});
    const QString text = QString::fromUtf8(t.out);
    QVERIFY(text.contains("Root-mean-square radii (fm):"));
    QCOMPARE(text.contains("Charge radius (fm): calculation"), Z > 0);
    QCOMPARE(text.contains("measured " + QString::number(measured, 'f', 4) + " \u00b1 "), measured != 0.0);
}

void TestSolverCli::compareAsComputed_data()
{
    QTest::addColumn<int>("Z");
    QTest::addColumn<int>("N");
    QTest::addColumn<int>("shape");
    QTest::newRow("208Pb") << 82 << 126 << 5;
    QTest::newRow("40Ca") << 20 << 20 << 5;
    QTest::newRow("16O") << 8 << 8 << 5;
    QTest::newRow("16O oscillator") << 8 << 8 << 3;
}

// The experiment block of --json --compare, level by level and in its
// statistics, against the comparison computed here.
void TestSolverCli::compareAsComputed()
{
    QFETCH(int, Z);
    QFETCH(int, N);
    QFETCH(int, shape);
    const Run r = run({"--Z", QString::number(Z), "--N", QString::number(N), "--shape", QString::number(shape),
                       "--json", "--compare"});
    QCOMPARE(r.status, 0);
    const QJsonObject e = QJsonDocument::fromJson(r.out).object()["experiment"].toObject();

    Model m;
    applyNucleus(m, Z, N);
    if (shape != m.PotType)
        selectShape(m, std::int16_t(shape));
    Results results;
    SolverWork work;
    QVERIFY(BoundSearch(m, results, work).ok);
    const Comparison c = compareWithExperiment(m, results);
    QVERIFY(c.available());
    QCOMPARE(e["nucleus"].toString(), QString::fromStdString(c.nucleus->name));
    for (int k = 1; k <= 2; ++k) {
        const KindComparison& kind = c.kinds[std::size_t(k)];
        const QJsonObject o = e[k == 1 ? "protons" : "neutrons"].toObject();
        const QJsonArray levels = o["levels"].toArray();
        QCOMPARE(levels.size(), qsizetype(kind.levels.size()));
        int notBound = 0;
        for (qsizetype i = 0; i < levels.size(); ++i) {
            const QJsonObject l = levels[i].toObject();
            const LevelComparison& want = kind.levels[std::size_t(i)];
            QCOMPARE(l["level"].toString(), QString::fromStdString(want.measured.name));
            QCOMPARE(l["measured"].toDouble(), want.measured.E);
            QCOMPARE(l["calculated"].isNull(), !want.calculated);
            if (want.calculated) {
                QCOMPARE(float(l["calculated"].toDouble()), float(*want.calculated));
                QVERIFY(std::fabs(l["difference"].toDouble() - (*want.calculated - want.measured.E)) < 1e-5);
            } else {
                ++notBound;
            }
        }
        QCOMPARE(o["compared"].toInt(), kind.stats.count);
        QCOMPARE(o["not_bound"].toArray().size(), qsizetype(notBound));
        if (kind.stats.count > 0) {
            QCOMPARE(o["rms"].toDouble(), kind.stats.rms);
            QCOMPARE(o["largest_deviation"].toDouble(), kind.stats.largest);
        } else {
            QVERIFY(o["rms"].isNull());
        }
    }
}

void TestSolverCli::compareWithoutData()
{
    for (const QString& lang : {QStringLiteral("it"), QStringLiteral("en")}) {
        const Run t = run({"--Z", "6", "--N", "6", "--compare", "--lang", lang});
        QCOMPARE(t.status, 0); // nothing to compare is no failure
        QVERIFY(t.err.isEmpty());
        const QString text = QString::fromUtf8(t.out);
        QVERIFY(text.contains("12C: "));
        QVERIFY(text.contains("16O, 40Ca, 48Ca, 56Ni, 90Zr, 100Sn, 132Sn, 208Pb"));
        QVERIFY(text.contains(lang == "en" ? "nothing to compare" : "nulla da confrontare"));
    }
    const Run j = run({"--Z", "6", "--N", "6", "--compare", "--json"});
    QCOMPARE(j.status, 0);
    const QJsonObject o = QJsonDocument::fromJson(j.out).object();
    QVERIFY(o.contains("experiment") && o["experiment"].isNull());
    QVERIFY(o["experiment_note"].toString().contains("208Pb"));
    // without --compare no experiment block at all
    QVERIFY(!QJsonDocument::fromJson(run({"--json"}).out).object().contains("experiment"));
}

void TestSolverCli::compareText()
{
    // 208Pb, default parameters: the outermost proton particle levels are not
    // bound and are listed as such, never dropped
    const Run t = run({"--Z", "82", "--N", "126", "--compare", "--lang", "en"});
    QCOMPARE(t.status, 0);
    const QString text = QString::fromUtf8(t.out);
    QVERIFY(text.contains("Comparison with Experiment (208Pb)"));
    QVERIFY(text.contains(QRegularExpression("\\n1g7/2 +-?[0-9]+\\.[0-9]{2} +-12\\.00 +[-+][0-9]+\\.[0-9]{2}  hole\\n")));
    QVERIFY(text.contains(QRegularExpression("\\n3p1/2 +- +-0\\.16 +-  particle\\n")));
    QVERIFY(text.contains(QRegularExpression("not bound in the calculation: [^\\n]*3p1/2")));
    QCOMPARE(text.count("levels compared: "), 2);
    QCOMPARE(text.count("rms deviation: "), 2);
}

QTEST_GUILESS_MAIN(TestSolverCli)
#include "tst_solver_cli.moc"

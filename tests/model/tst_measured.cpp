// The measured levels and charge radii: the generated tables against the
// project's CSV files, the reading of level names and the charge-radius
// conversion.
#include "measuredtables.h"
#include "model/measured.h"

#include <QFile>
#include <QtTest>

#include <cmath>

using namespace kerno;

namespace {

/** Data rows of a CSV file (comments and the header left out), split at commas. */
QList<QStringList> csvRows(const QString& path, const QString& header)
{
    // Returns an empty list when the file cannot be opened or when its first non-comment line
    // differs from header, so the callers' emptiness check catches a missing file and a changed
    // column layout alike.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QList<QStringList> rows;
    bool headerSeen = false;
    while (!file.atEnd()) {
        // Lines are trimmed before they are tested, so indented comments and trailing carriage
        // returns or spaces never reach the fields.
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        if (!headerSeen) {
            if (line != header)
                return {};
            headerSeen = true;
            continue;
        }
        // Fields are split at every comma with no quoting, so a data line has as many fields as
        // commas plus one; the callers check the field count of each row.
        rows.push_back(line.split(','));
    }
    return rows;
}

// KERNO_SOURCE_DIR is a string literal joined at compile time, so the CSV files are read from the
// source tree, not from beside the test binary.
const QString kData = QStringLiteral(KERNO_SOURCE_DIR "/data/");

} // namespace

class TestMeasured : public QObject {
    Q_OBJECT
private slots:
    void levelTableEqualsCsv();
    void radiusTableEqualsCsv();
    void everyRowIsRead();
    void levelNames_data();
    void levelNames();
    void chargeRadiusOneRow();
    void chargeRadiusWithoutProtons();
    void nucleiWithData();
};

void TestMeasured::levelTableEqualsCsv()
{
    const auto rows = csvRows(kData + "single-particle-levels.csv", "Z,N,nucleus,kind,level,E_MeV,type");
    QVERIFY(!rows.isEmpty());
    // The generated table must have the CSV's row count and its order, because rows are compared
    // by index.
    QCOMPARE(qsizetype(std::size(measured::kLevelRows)), rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QStringList& csv = rows[i];
        const measured::LevelRow& t = measured::kLevelRows[i];
        QCOMPARE(csv.size(), 7);
        QCOMPARE(t.Z, csv[0].toInt());
        QCOMPARE(t.N, csv[1].toInt());
        QCOMPARE(QString(t.nucleus), csv[2]);
        QCOMPARE(QString(t.kind), csv[3]);
        QCOMPARE(QString(t.level), csv[4]);
        QCOMPARE(t.E, csv[5].toDouble());
        QCOMPARE(QString(t.type), csv[6]);
    }
}

void TestMeasured::radiusTableEqualsCsv()
{
    const auto rows = csvRows(kData + "charge-radii.csv", "Z,N,A,nucleus,r_ch_fm,uncertainty_fm");
    QVERIFY(!rows.isEmpty());
    QCOMPARE(qsizetype(std::size(measured::kRadiusRows)), rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QStringList& csv = rows[i];
        const measured::RadiusRow& t = measured::kRadiusRows[i];
        QCOMPARE(csv.size(), 6);
        QCOMPARE(t.Z, csv[0].toInt());
        QCOMPARE(t.N, csv[1].toInt());
        QCOMPARE(t.A, csv[2].toInt());
        QCOMPARE(QString(t.nucleus), csv[3]);
        QCOMPARE(t.rCharge, csv[4].toDouble());
        QCOMPARE(t.uncertainty, csv[5].toDouble());
    }
}

void TestMeasured::everyRowIsRead()
{
    // no row may be lost between the table and what the program uses
    std::size_t levels = 0, radii = 0;
    // Summing over all nuclei checks that grouping rows into nuclei neither drops nor duplicates
    // any: every level row lands in one nucleus's list, and each radius row fills one nucleus's
    // single optional radius.
    for (const MeasuredNucleus& m : measuredNuclei()) {
        levels += m.levels.size();
        radii += m.radius ? 1 : 0;
        for (const MeasuredLevel& level : m.levels) {
            QVERIFY(level.kind == 1 || level.kind == 2);
            // A level name must already be trimmed; spaces around it in the table would fail this
            // comparison.
            QCOMPARE(QString::fromStdString(level.name), QString::fromStdString(level.name).trimmed());
        }
    }
    QCOMPARE(levels, std::size(measured::kLevelRows));
    QCOMPARE(radii, std::size(measured::kRadiusRows));

    const MeasuredNucleus* pb = measuredNucleus(82, 126);
    QVERIFY(pb);
    QCOMPARE(QString::fromStdString(pb->name), QString("208Pb"));
    QVERIFY(pb->radius);
    QCOMPARE(pb->radius->rCharge, 5.5012);
    // The first level stored for 208Pb must be 1g7/2 with l = 4, so the order of levels within a
    // nucleus is kept.
    QCOMPARE(pb->levels.front().q.l, std::int16_t(4)); // 1g7/2
    QCOMPARE(pb->levels.front().type, LevelType::Hole);
}

void TestMeasured::levelNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("l");
    QTest::addColumn<int>("twoJ");
    // A name is n, an orbital letter and j written as twoJ/2; i stands for l = 6, j for l = 7, n
    // may have several digits, and twoJ must be 2l ± 1. Rows whose expected n is 0 must be
    // refused, so 1d7/2 fails because l = 2 allows twoJ of 3 or 5 only.
    QTest::addRow("1s1/2") << "1s1/2" << 1 << 0 << 1;
    QTest::addRow("2p3/2") << "2p3/2" << 2 << 1 << 3;
    QTest::addRow("1j15/2") << "1j15/2" << 1 << 7 << 15;
    QTest::addRow("1i11/2") << "1i11/2" << 1 << 6 << 11;
    QTest::addRow("12d5/2") << "12d5/2" << 12 << 2 << 5;
    QTest::addRow("j not l+-1/2") << "1d7/2" << 0 << 0 << 0;
    QTest::addRow("s with j 1/2 only") << "1s3/2" << 0 << 0 << 0;
    QTest::addRow("no n") << "d5/2" << 0 << 0 << 0;
    QTest::addRow("n zero") << "0d5/2" << 0 << 0 << 0;
    QTest::addRow("no j") << "1d" << 0 << 0 << 0;
    QTest::addRow("half missing") << "1d5" << 0 << 0 << 0;
    QTest::addRow("unknown letter") << "1a1/2" << 0 << 0 << 0;
    QTest::addRow("trailing text") << "1d5/2x" << 0 << 0 << 0;
    QTest::addRow("empty") << "" << 0 << 0 << 0;
}

void TestMeasured::levelNames()
{
    QFETCH(QString, name);
    QFETCH(int, n);
    QFETCH(int, l);
    QFETCH(int, twoJ);
    const std::string text = name.toStdString();
    const auto q = parseLevelName(text);
    // Parsing must succeed exactly when the row's n is positive, so one column both marks the
    // refused rows and carries the expected numbers.
    QCOMPARE(q.has_value(), n > 0);
    if (q) {
        QCOMPARE(int(q->n), n);
        QCOMPARE(int(q->l), l);
        QCOMPARE(int(q->twoJ), twoJ);
    }
}

void TestMeasured::chargeRadiusOneRow()
{
    // 40Ca: r_ch = 3.4776 fm; r_p^2 = r_ch^2 - 0.8775^2 + 0.1149 - 0.033 (N/Z = 1)
    const double rp = std::sqrt(3.4776 * 3.4776 - 0.8775 * 0.8775 + 0.1149 - 0.033);
    // Worked 40Ca number: 3.4776² = 12.0937; subtracting 0.7700 and adding 0.0819 gives 11.4056,
    // whose root is 3.3772.
    QVERIFY(std::fabs(rp - 3.3772) < 1e-4);
    // pointProtonRadius and chargeRadius are checked as inverses of each other to 1e-12 at Z = N =
    // 20.
    const auto back = pointProtonRadius(3.4776, 20, 20);
    QVERIFY(back);
    QVERIFY(std::fabs(*back - rp) < 1e-12);
    const auto rch = chargeRadius(rp, 20, 20);
    QVERIFY(rch);
    QVERIFY(std::fabs(*rch - 3.4776) < 1e-12);
    // 208Pb: the neutrons' negative mean square charge radius weighs N/Z = 126/82
    const double rp208 = 5.45;
    // When N differs from Z the 0.1149 term is scaled by N/Z, so for 208Pb it weighs 126/82 ≈
    // 1.537 times, while for 40Ca the weight is 1.
    const double expected = std::sqrt(rp208 * rp208 + 0.8775 * 0.8775 - 126.0 / 82.0 * 0.1149 + 0.033);
    QVERIFY(std::fabs(*chargeRadius(rp208, 82, 126) - expected) < 1e-12);
}

void TestMeasured::chargeRadiusWithoutProtons()
{
    // Z = 0 gives no result in either direction, and neither does a NaN radius; a lone proton with
    // a point radius of zero still gets a value.
    QVERIFY(!chargeRadius(3.0, 0, 8));
    QVERIFY(!pointProtonRadius(3.0, 0, 8));
    QVERIFY(!chargeRadius(std::nan(""), 8, 8));
    QVERIFY(chargeRadius(0.0, 1, 0)); // a single proton: the charge spread alone
}

void TestMeasured::nucleiWithData()
{
    // The nuclei are listed in this order, separated by a comma and a space.
    QCOMPARE(QString::fromStdString(nucleiWithLevels()), QString("16O, 40Ca, 48Ca, 56Ni, 90Zr, 100Sn, 132Sn, 208Pb"));
    QVERIFY(hasMeasuredLevels(20, 20));
    // 12C (Z = N = 6) has no measured levels, and a nucleus with Z = 0 has none either.
    QVERIFY(!hasMeasuredLevels(6, 6));
    QVERIFY(!hasMeasuredLevels(0, 8));
    // Lookups are keyed on both Z and N, so (28,20) is not found although (20,28), 48Ca, has data;
    // 56Ni has levels but no charge radius.
    QVERIFY(!measuredNucleus(28, 20)); // Z and N exchanged is another nucleus
    QVERIFY(measuredNucleus(28, 28) && !measuredNucleus(28, 28)->radius);
    // The level notes must carry a "Source:" marker.
    QVERIFY(measuredLevelNotes().find("Source:") != std::string_view::npos);
    QVERIFY(measuredRadiusNotes().find("Angeli") != std::string_view::npos);
}

QTEST_APPLESS_MAIN(TestMeasured)
#include "tst_measured.moc"

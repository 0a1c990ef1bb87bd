// kerno-figure run as a user runs it: the files it writes, its exit status,
// and that a failure never leaves a file (or half of one) behind.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

struct Run {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

Run runFigure(const QStringList& args)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_QPA_PLATFORM")); // the tool chooses the offscreen platform itself
    env.remove(QStringLiteral("DISPLAY"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(KERNO_FIGURE_PATH), args);
    Run r;
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit)
        return r;
    r.status = p.exitCode();
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

/** Counts pixels of the picture that are neither white nor black nor grey. */
int colouredPixels(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - c.green()) > 40 || std::abs(c.green() - c.blue()) > 40)
                ++n;
        }
    return n;
}

} // namespace

class TestFigureExport : public QObject {
    Q_OBJECT
private slots:
    void pngOfLead208();
    void pdfOfLead208();
    void refusedArguments_data();
    void refusedArguments();
    void unwritableOutputLeavesNoFile();
    void failedCalculationKeepsTheOldFile();
};

void TestFigureExport::pngOfLead208()
{
    QTemporaryDir dir;
    const QString plain = dir.filePath(QStringLiteral("pb.png"));
    const QString colour = dir.filePath(QStringLiteral("pb-colour.PNG"));
    QCOMPARE(runFigure({"levels", "--Z", "82", "--N", "126", "--output", plain}).status, 0);
    QCOMPARE(runFigure({"levels", "--Z=82", "--N=126", "--color", "--zoom", "2", "--scale", "1", "--lang", "en",
                        "--output", colour})
                 .status,
             0);
    const QImage a(plain);
    QVERIFY(!a.isNull());
    // half a landscape page and the window's 200-twip border at 96 dots per
    // inch, twice over: (14.85 cm + 200 twips) x (10.5 cm + 200 twips)
    QVERIFY(std::abs(a.width() - 1150) <= 2);
    QVERIFY(std::abs(a.height() - 820) <= 2);
    QCOMPARE(colouredPixels(a), 0);
    const QImage b(colour);
    QVERIFY(!b.isNull());
    QVERIFY(std::abs(b.width() - 1136) <= 2); // zoom 2 at scale 1: the page and the border once
    QVERIFY(colouredPixels(b) > 500);
}

void TestFigureExport::pdfOfLead208()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pb.pdf"));
    const Run r = runFigure({"levels", "--Z", "82", "--N", "126", "--color", "--output", path});
    QCOMPARE(r.status, 0);
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray pdf = f.readAll();
    QVERIFY(pdf.startsWith("%PDF-"));
    QVERIFY(pdf.contains("/MediaBox [0 0 842")); // A4 landscape
    QVERIFY(pdf.contains("595"));
    QVERIFY(pdf.contains("/FontFile")); // text as text, not as a picture
    QVERIFY(!pdf.contains("/Subtype /Image"));
}

void TestFigureExport::refusedArguments_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addRow("unknown figure") << QStringList{"spectrum", "--output", "x.png"};
    QTest::addRow("no figure") << QStringList{"--output", "x.png"};
    QTest::addRow("unknown extension") << QStringList{"levels", "--output", "x.jpg"};
    QTest::addRow("nothing to write") << QStringList{"levels"};
    QTest::addRow("zoom too large") << QStringList{"levels", "--zoom", "3", "--output", "x.png"};
    QTest::addRow("scale zero") << QStringList{"levels", "--scale", "0", "--output", "x.png"};
    QTest::addRow("not a number") << QStringList{"levels", "--Z", "abc", "--output", "x.png"};
    QTest::addRow("impossible nucleus") << QStringList{"levels", "--Z", "200", "--output", "x.png"};
    QTest::addRow("unknown option") << QStringList{"levels", "--colour", "--output", "x.png"};
    QTest::addRow("levels have no table") << QStringList{"levels", "--data", "x.csv"};
    QTest::addRow("compare without measured levels")
        << QStringList{"compare", "--Z", "6", "--N", "6", "--output", "x.png", "--data", "x.csv"};
}

void TestFigureExport::refusedArguments()
{
    QFETCH(QStringList, args);
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    const Run r = runFigure(args);
    QCOMPARE(r.status, 2);
    QVERIFY(r.err.contains("usage: kerno-figure"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 0);
}

void TestFigureExport::unwritableOutputLeavesNoFile()
{
    QTemporaryDir dir;
    const QString notADir = dir.filePath(QStringLiteral("plain-file"));
    QFile block(notADir);
    QVERIFY(block.open(QIODevice::WriteOnly));
    block.close();
    for (const char* name : {"/x.png", "/x.pdf"}) {
        const Run r = runFigure({"levels", "--output", notADir + QLatin1String(name)});
        QCOMPARE(r.status, 2);
        QVERIFY(r.err.contains("cannot write"));
    }
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

void TestFigureExport::failedCalculationKeepsTheOldFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old.png"));
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("previous contents");
    old.close();
    // a well without depth holds no proton
    const Run r = runFigure({"levels", "--shape", "1", "--params", "0,0,5", "--lang", "en", "--output", path});
    QCOMPARE(r.status, 1);
    QVERIFY(!r.err.isEmpty());
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("previous contents"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

QTEST_GUILESS_MAIN(TestFigureExport)
#include "tst_figureexport.moc"

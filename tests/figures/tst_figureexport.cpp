// kerno-figure run as a user runs it: the files it writes, its exit status,
// and that a failure never leaves a file (or half of one) behind.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// status stays -1 when the run timed out or crashed, so any comparison with the exit codes 0, 1 or
// 2 then fails instead of passing on partial output.
struct Run {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

// Starts the tool at KERNO_FIGURE_PATH in a child process and waits up to 120 seconds. It inherits
// the test's current directory, so relative paths such as "x.png" resolve there.
Run runFigure(const QStringList& args)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_QPA_PLATFORM")); // the tool chooses the offscreen platform itself
    // DISPLAY goes too, so the run does not depend on any display the test machine may have.
    env.remove(QStringLiteral("DISPLAY"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(KERNO_FIGURE_PATH), args);
    Run r;
    // On a timeout or abnormal exit r is returned untouched. Both streams are read only after the
    // process has finished, so they hold all it wrote.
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
    // Only every second pixel in each direction is sampled. A 1150 x 820 picture is checked at 575
    // x 410 = 235750 points, so the counts below are about a quarter of the true ones.
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2) {
            const QColor c = image.pixelColor(x, y);
            // A grey has equal channels, so antialiased grey edges differ by less than 40 and are
            // not counted.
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
    void messagesInTheLanguageAsked_data();
    void messagesInTheLanguageAsked();
    void unwritableOutputLeavesNoFile();
    void tableAndPictureBothOrNeither_data();
    void tableAndPictureBothOrNeither();
    void failedCalculationKeepsTheOldFile();
};

void TestFigureExport::pngOfLead208()
{
    QTemporaryDir dir;
    const QString plain = dir.filePath(QStringLiteral("pb.png"));
    const QString colour = dir.filePath(QStringLiteral("pb-colour.PNG"));
    // The two runs cover both spellings, "--Z 82" and "--Z=82". The upper-case ".PNG" must still
    // be written and read back as a PNG.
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
    // Worked numbers: 14.85 cm at 96 dpi is 561.3 px and 200 twips is 13.3 px, so (561.3 + 13.3) x
    // 2 = 1149.2. Likewise (396.9 + 13.3) x 2 = 820.4, both within the tolerance of 2.
    QVERIFY(std::abs(a.height() - 820) <= 2);
    // Without --color the picture has no coloured pixel at all.
    QCOMPARE(colouredPixels(a), 0);
    const QImage b(colour);
    QVERIFY(!b.isNull());
    // 2 x 561.3 + 13.3 = 1135.9: the zoom doubles the page, while scale 1 keeps the border single.
    QVERIFY(std::abs(b.width() - 1136) <= 2); // zoom 2 at scale 1: the page and the border once
    // More than 500 sampled points is roughly 2000 coloured pixels in the whole picture.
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
    // 842 x 595 points is A4 landscape at 72 points per inch. The height is only looked for
    // anywhere in the file, not beside the width.
    QVERIFY(pdf.contains("/MediaBox [0 0 842")); // A4 landscape
    QVERIFY(pdf.contains("595"));
    QVERIFY(pdf.contains("/FontFile")); // text as text, not as a picture
    // An embedded font program and no image object mean the figure was written as vectors and
    // text.
    QVERIFY(!pdf.contains("/Subtype /Image"));
}

// Each row must be refused with exit status 2 before anything is written.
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
    // Only the "--color" spelling exists, so "--colour" is an unknown option.
    QTest::addRow("unknown option") << QStringList{"levels", "--colour", "--output", "x.png"};
    QTest::addRow("levels have no table") << QStringList{"levels", "--data", "x.csv"};
    // The r extent must lie between one radius and eight radii: 0.9 is below and 8.5 above.
    QTest::addRow("r extent below the radius") << QStringList{"waves", "--rmax", "0.9", "--output", "x.png"};
    QTest::addRow("r extent above 8 radii") << QStringList{"density", "--rmax", "8.5", "--output", "x.png"};
    // A repeated option is refused even when both spellings, "--zoom=1" and "--zoom 2", are mixed.
    QTest::addRow("repeated output") << QStringList{"levels", "--output", "x.png", "--output", "y.png"};
    QTest::addRow("repeated colour") << QStringList{"levels", "--color", "--color", "--output", "x.png"};
    QTest::addRow("repeated zoom") << QStringList{"levels", "--zoom=1", "--zoom", "2", "--output", "x.png"};
}

// reason is the first line of standard error, after the "kerno-figure: " prefix.
void TestFigureExport::messagesInTheLanguageAsked_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("reason");
    QTest::addRow("zoom, Italian") << QStringList{"levels", "--lang", "it", "--zoom", "3", "--output", "x.png"}
                                   << "il fattore di ingrandimento deve essere compreso tra 0.5 e 2";
    // Without --lang the messages are in English.
    QTest::addRow("zoom, no --lang") << QStringList{"levels", "--zoom", "3", "--output", "x.png"}
                                     << "the zoom factor must lie between 0.5 and 2";
    QTest::addRow("unknown figure, Italian") << QStringList{"spettro", "--lang", "it", "--output", "x.png"}
                                             << "figura sconosciuta 'spettro' (levels, waves o density)";
    QTest::addRow("range, no --lang") << QStringList{"levels", "--Z", "200", "--output", "x.png"}
                                      << "The Number of Protons Is Too Large: at Most 111";
    QTest::addRow("range, Italian") << QStringList{"levels", "--Z", "200", "--lang", "it", "--output", "x.png"}
                                    << "Il Numero di Protoni è Troppo Grande: al Massimo 111";
    // --lang given before the faulty option still sets the language of its message.
    QTest::addRow("repeated, Italian") << QStringList{"levels", "--lang", "it", "--color", "--color", "--output", "x.png"}
                                       << "l'opzione --color è data più di una volta";
}

void TestFigureExport::messagesInTheLanguageAsked()
{
    QFETCH(QStringList, args);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    // Relative outputs land in the fresh directory, so the final file count shows whether anything
    // was written.
    QDir::setCurrent(dir.path());
    const Run r = runFigure(args);
    QCOMPARE(r.status, 2);
    const QStringList lines = QString::fromUtf8(r.err).split('\n', Qt::SkipEmptyParts);
    QVERIFY(!lines.isEmpty());
    // Only the first line is compared; further lines may follow it.
    QCOMPARE(lines[0], "kerno-figure: " + reason);
    // Hidden files are counted too, so a leftover hidden temporary file would also fail the test.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 0);
}

void TestFigureExport::refusedArguments()
{
    QFETCH(QStringList, args);
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    const Run r = runFigure(args);
    QCOMPARE(r.status, 2);
    // Either the English or the Italian usage line passes.
    QVERIFY(r.err.contains("usage: kerno-figure") || r.err.contains("uso: kerno-figure"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 0);
}

void TestFigureExport::unwritableOutputLeavesNoFile()
{
    QTemporaryDir dir;
    // An empty regular file. A path below it cannot be created, because its parent is not a
    // directory.
    const QString notADir = dir.filePath(QStringLiteral("plain-file"));
    QFile block(notADir);
    QVERIFY(block.open(QIODevice::WriteOnly));
    block.close();
    // The PNG and the PDF writers must fail in the same way.
    for (const char* name : {"/x.png", "/x.pdf"}) {
        const Run r = runFigure({"levels", "--output", notADir + QLatin1String(name)});
        QCOMPARE(r.status, 2);
        QVERIFY(r.err.contains("cannot write"));
    }
    // Only plain-file remains.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

void TestFigureExport::tableAndPictureBothOrNeither_data()
{
    QTest::addColumn<bool>("tableWritable");
    QTest::addColumn<bool>("pictureWritable");
    QTest::addColumn<QString>("picture");
    QTest::addRow("picture unwritable, PNG") << true << false << "rho.png";
    QTest::addRow("picture unwritable, PDF") << true << false << "rho.pdf";
    QTest::addRow("table unwritable") << false << true << "rho.png";
    QTest::addRow("both written") << true << true << "rho.pdf";
    QTest::addRow("both written, r to 4 radii") << true << true << "rho.png";
}

// --data and --output of one run: both files, or neither of them.
void TestFigureExport::tableAndPictureBothOrNeither()
{
    QFETCH(bool, tableWritable);
    QFETCH(bool, pictureWritable);
    QFETCH(QString, picture);
    QTemporaryDir dir;
    const QString notADir = dir.filePath(QStringLiteral("plain-file"));
    QFile block(notADir);
    QVERIFY(block.open(QIODevice::WriteOnly));
    block.close();
    // The unwritable one of the two files is placed under plain-file.
    const QString table = (tableWritable ? dir.path() : notADir) + QStringLiteral("/rho.csv");
    const QString output = (pictureWritable ? dir.path() : notADir) + QLatin1Char('/') + picture;
    // density is used because levels refuse --data.
    const Run r = runFigure({"density", "--Z", "8", "--N", "8", "--rmax", "4", "--data", table, "--output", output});
    const bool both = tableWritable && pictureWritable;
    QCOMPARE(r.status, both ? 0 : 2);
    QCOMPARE(QFile::exists(table), both);
    QCOMPARE(QFile::exists(output), both);
    // 3 counts plain-file, rho.csv and the picture. 1 means that, on failure, even the file that
    // could be written is absent.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), both ? 3 : 1);
}

void TestFigureExport::failedCalculationKeepsTheOldFile()
{
    QTemporaryDir dir;
    // An existing output with known bytes, to show that a failed run neither truncates nor
    // replaces it.
    const QString path = dir.filePath(QStringLiteral("old.png"));
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("previous contents");
    old.close();
    // a well without depth holds no proton
    const Run r = runFigure({"levels", "--shape", "1", "--params", "0,0,5", "--lang", "en", "--output", path});
    // Exit status 1 marks a calculation that failed, unlike 2 for refused arguments.
    QCOMPARE(r.status, 1);
    QVERIFY(!r.err.isEmpty());
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("previous contents"));
    // No temporary file is left beside the old one.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

QTEST_GUILESS_MAIN(TestFigureExport)
#include "tst_figureexport.moc"

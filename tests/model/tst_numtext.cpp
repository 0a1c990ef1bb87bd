// Number texts of the portable layer: the shared table of cases (the web
// edition checks the same table), and the shortest texts against the C++
// library's own shortest round trip over many values.
#include "model/numtext.h"
#include "numtexttable.h"

#include <QtTest>

#include <charconv>
#include <cstring>
#include <random>

using namespace kerno;

class TestNumText : public QObject {
    Q_OBJECT
private slots:
    void table_data();
    void table();
    void shortestMatchesToChars();
    void shortestFloatMatchesToChars();
};

void TestNumText::table_data()
{
    QTest::addColumn<QString>("got");
    QTest::addColumn<QString>("expected");
    for (const auto& c : test::numberTextCases())
        QTest::addRow("%s", c.what.c_str()) << QString::fromStdString(c.got) << QString::fromStdString(c.expected);
}

void TestNumText::table()
{
    QFETCH(QString, got);
    QFETCH(QString, expected);
    QCOMPARE(got, expected);
}

namespace {
template <typename T>
std::string toChars(T v)
{
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}
} // namespace

void TestNumText::shortestMatchesToChars()
{
    // values of every magnitude, random bit patterns and computed ones
    std::mt19937_64 rng(20261213);
    for (int i = 0; i < 20000; ++i) {
        double v = 0;
        if (i % 2 == 0) {
            const std::uint64_t bits = rng();
            std::memcpy(&v, &bits, sizeof v);
            if (!std::isfinite(v))
                continue;
        } else {
            v = std::ldexp(double(rng() % 1000000) / 7.0, int(rng() % 80) - 40);
        }
        QCOMPARE(QString::fromStdString(shortestText(v)), QString::fromStdString(toChars(v)));
    }
}

void TestNumText::shortestFloatMatchesToChars()
{
    std::mt19937 rng(1213);
    for (int i = 0; i < 20000; ++i) {
        const std::uint32_t bits = rng();
        float v = 0;
        std::memcpy(&v, &bits, sizeof v);
        if (!std::isfinite(v))
            continue;
        QCOMPARE(QString::fromStdString(shortestText(v)), QString::fromStdString(toChars(v)));
    }
}

QTEST_APPLESS_MAIN(TestNumText)
#include "tst_numtext.moc"

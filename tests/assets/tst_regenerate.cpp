// The committed pictures are exactly what the generator draws today.
#include "assetfiles.h"

#include "assetgen/assetgen.h"

#include <QtTest>

using namespace veltrane::assetgen;

// Runs the generator in memory and compares each file it draws, byte for byte, with the committed
// file at the same path.
class TestRegenerate : public QObject
{
    Q_OBJECT

private slots:
    void sameBytes_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("drawn");
        for (const AssetFile &file : makeAllAssets())
            QTest::newRow(qPrintable(file.path)) << file.path << file.bytes;
    }
    void sameBytes()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, drawn);
        const QByteArray committed = readAsset(path);
        // readAsset also returns nothing for a file that cannot be opened.
        QVERIFY2(!committed.isEmpty(), qPrintable(assetPath(path) + " is missing"));
        // Comparing sizes first makes a length mismatch report both numbers.
        QCOMPARE(committed.size(), drawn.size());
        QVERIFY2(committed == drawn, "run the `assets` target and commit its output");
    }
};

QTEST_GUILESS_MAIN(TestRegenerate)
#include "tst_regenerate.moc"

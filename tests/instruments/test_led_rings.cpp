#include <QtTest>

#include "Instruments.h"
#include "PixelProbe.h"
#include "SharedSettings.h"

#include <cmath>
#include <vector>

namespace {

// The ring artwork: 1338 x 1323 units, lamps on a circle about the ring centre.
const QSizeF kArt(1338, 1323);
const QPointF kSyncLamp(661, 254);

struct RingLayout {
    int count;
    QPointF centre;
    double radius;
    std::vector<double> angles; // lamp k at angles[k - 1], clockwise from the top
};

RingLayout ring36()
{
    RingLayout r{36, QPointF(661, 662), 475, {}};
    for (int k = 1; k <= 36; ++k)
        r.angles.push_back(10.0 * k);
    return r;
}

RingLayout ring24()
{
    RingLayout r{24, QPointF(663, 661), 472, {}};
    for (int k = 1; k <= 24; ++k)
        r.angles.push_back(k <= 4 ? 9.0 * k : k <= 20 ? 36.0 + 18.0 * (k - 4) : 324.0 + 9.0 * (k - 20));
    return r;
}

QPointF lamp(const RingLayout &r, int k)
{
    const double a = r.angles[static_cast<std::size_t>(k - 1)] * M_PI / 180.0;
    return QPointF(r.centre.x() + r.radius * std::sin(a), r.centre.y() - r.radius * std::cos(a));
}

QImage paintRing(int count, std::int64_t position, QSize size, qreal dpr, QRectF target = QRectF())
{
    if (target.isNull())
        target = QRectF(QPointF(0, 0), size);
    return probe::paintInto(size, dpr, [&](QPainter &p) {
        if (count == 36)
            PaintLed36(p, target, position);
        else
            PaintLed24(p, target, position);
    });
}

// Lit lamps of the ring (0 stands for the SYNC lamp), read off the picture.
std::vector<int> litLamps(const QImage &img, const RingLayout &r, QRectF target, QString *bad = nullptr)
{
    std::vector<int> lit;
    for (int k = 0; k <= r.count; ++k) {
        const QPointF art = k == 0 ? kSyncLamp : lamp(r, k);
        const QColor c = probe::at(img, probe::mapArt(art, kArt, target));
        if (probe::isLitLamp(c))
            lit.push_back(k);
        else if (!probe::isDarkLamp(c) && bad)
            *bad += QStringLiteral(" lamp %1 %2").arg(k).arg(probe::describe(c));
    }
    return lit;
}

} // namespace

class TestLedRings : public QObject {
    Q_OBJECT
private slots:
    void oneLampLit_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<qreal>("dpr");
        QTest::newRow("36 @1") << 36 << 1.0;
        QTest::newRow("36 @2") << 36 << 2.0;
        QTest::newRow("24 @1") << 24 << 1.0;
        QTest::newRow("24 @2") << 24 << 2.0;
    }
    // Position k lights lamp k alone, at its angle; every other lamp stays dark red.
    void oneLampLit()
    {
        QFETCH(int, count);
        QFETCH(qreal, dpr);
        const RingLayout r = count == 36 ? ring36() : ring24();
        const QRectF target(0, 0, 210, 210);
        for (int k = 1; k <= count; ++k) {
            const QImage img = paintRing(count, k, QSize(210, 210), dpr);
            QString bad;
            const std::vector<int> lit = litLamps(img, r, target, &bad);
            QVERIFY2(bad.isEmpty(), qPrintable(QStringLiteral("position %1:%2").arg(k).arg(bad)));
            QCOMPARE(lit, std::vector<int>{k});
        }
    }

    // In step: the top lamp and the SYNC lamp, both green.
    void syncPicture_data()
    {
        QTest::addColumn<int>("count");
        QTest::newRow("36") << 36;
        QTest::newRow("24") << 24;
    }
    void syncPicture()
    {
        QFETCH(int, count);
        const RingLayout r = count == 36 ? ring36() : ring24();
        for (qreal dpr : {1.0, 2.0}) {
            const QImage img = paintRing(count, DialPosSync, QSize(210, 210), dpr);
            QCOMPARE(litLamps(img, r, QRectF(0, 0, 210, 210)), (std::vector<int>{0, count}));
        }
        // The top lamp alone does not light the SYNC lamp.
        const QImage top = paintRing(count, count, QSize(210, 210), 1.0);
        QCOMPARE(litLamps(top, r, QRectF(0, 0, 210, 210)), std::vector<int>{count});
    }

    // Every position without a picture of its own shows the dark ring, the same as 0.
    void darkRing_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<qint64>("position");
        for (qint64 pos : {0LL, 100LL, -1LL, 37LL, 49LL, 51LL, 99LL, 101LL, std::numeric_limits<qint64>::min()})
            QTest::newRow(qPrintable(QStringLiteral("36 at %1").arg(pos))) << 36 << pos;
        for (qint64 pos : {0LL, 100LL, -1LL, 25LL, 36LL, 49LL, 51LL, 99LL, 101LL})
            QTest::newRow(qPrintable(QStringLiteral("24 at %1").arg(pos))) << 24 << pos;
    }
    void darkRing()
    {
        QFETCH(int, count);
        QFETCH(qint64, position);
        const RingLayout r = count == 36 ? ring36() : ring24();
        const QImage img = paintRing(count, position, QSize(210, 210), 1.0);
        QString bad;
        QVERIFY(litLamps(img, r, QRectF(0, 0, 210, 210), &bad).empty());
        QVERIFY2(bad.isEmpty(), qPrintable(bad));
        QCOMPARE(img, paintRing(count, 0, QSize(210, 210), 1.0));
    }

    // The artwork's colours: ground in the corners, grey panel, light face.
    void artworkColours_data()
    {
        QTest::addColumn<int>("count");
        QTest::newRow("36") << 36;
        QTest::newRow("24") << 24;
    }
    void artworkColours()
    {
        QFETCH(int, count);
        const QRectF target(0, 0, 210, 210);
        const QImage img = paintRing(count, DialPosDark, QSize(210, 210), 1.0);
        auto sample = [&](QPointF art) { return probe::at(img, probe::mapArt(art, kArt, target)); };
        QVERIFY(probe::near(sample(QPointF(2, 2)), QColor(193, 193, 193), 3));
        QVERIFY(probe::near(sample(QPointF(1335, 1320)), QColor(193, 193, 193), 3));
        const QColor panel = sample(QPointF(70, 660));
        QVERIFY2(probe::near(panel, QColor(164, 164, 164), 12), qPrintable(probe::describe(panel)));
        const QColor face = sample(QPointF(662, 520));
        QVERIFY2(probe::near(face, QColor(230, 230, 230), 12), qPrintable(probe::describe(face)));
        // The SYNC legend under its lamp, and bare face a little lower down.
        auto darkPixels = [&](QRectF artBox) {
            const QRect box = QRectF(probe::mapArt(artBox.topLeft(), kArt, target),
                                     probe::mapArt(artBox.bottomRight(), kArt, target))
                                  .toAlignedRect();
            int n = 0;
            for (int y = box.top(); y <= box.bottom(); ++y)
                for (int x = box.left(); x <= box.right(); ++x)
                    n += qGray(img.pixel(x, y)) < 130;
            return n;
        };
        QVERIFY(darkPixels(QRectF(561, 299, 200, 48)) >= 8);
        QCOMPARE(darkPixels(QRectF(561, 420, 200, 48)), 0);
    }

    // The picture is stretched onto whatever rectangle it is given, and stays inside it.
    void fillsItsTarget()
    {
        const RingLayout r = ring24();
        const QRectF target(20, 30, 150, 100); // squashed, off the origin
        for (qreal dpr : {1.0, 2.0}) {
            const QImage img = paintRing(24, 7, QSize(200, 160), dpr, target);
            QCOMPARE(litLamps(img, r, target), std::vector<int>{7});
            QCOMPARE(probe::at(img, QPointF(10, 10)), QColor(200, 200, 200));
            QCOMPARE(probe::at(img, QPointF(185, 145)), QColor(200, 200, 200));
            QVERIFY(probe::near(probe::at(img, QPointF(20.5, 30.5)), QColor(193, 193, 193), 3));
        }
    }

    // The settings window's 100 x 100 previews are the dark rings.
    void darkPreview_data()
    {
        QTest::addColumn<int>("count");
        QTest::newRow("36") << 36;
        QTest::newRow("24") << 24;
    }
    void darkPreview()
    {
        QFETCH(int, count);
        const RingLayout r = count == 36 ? ring36() : ring24();
        const QRectF target(0, 0, 100, 100);
        for (qreal dpr : {1.0, 2.0}) {
            const QImage img = paintRing(count, DialPosDark, QSize(100, 100), dpr);
            // Lamps are under four pixels across here: check the lamps are reddish.
            for (int k = 1; k <= count; ++k) {
                const QColor c = probe::at(img, probe::mapArt(lamp(r, k), kArt, target));
                QVERIFY2(c.red() > c.green() + 40, qPrintable(probe::describe(c)));
            }
        }
    }

    void equalArgumentsGiveEqualImages()
    {
        for (int count : {36, 24}) {
            for (std::int64_t pos : {std::int64_t(3), DialPosSync, DialPosDark})
                QCOMPARE(paintRing(count, pos, QSize(210, 210), 2.0), paintRing(count, pos, QSize(210, 210), 2.0));
        }
    }
};

QTEST_MAIN(TestLedRings)
#include "test_led_rings.moc"

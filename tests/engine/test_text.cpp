#include <QtTest>

#include "AppInfo.h"
#include "Text.h"

class TestText : public QObject {
    Q_OBJECT
private slots:
    void format_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("expected");
        QTest::newRow("hz") << 3000.0 / 60.0 << "#.00" << "50.00";
        QTest::newRow("hz 60") << 3600.0 / 60.0 << "#.00" << "60.00";
        QTest::newRow("kv") << 21.0 << "#.0" << "21.0";
        QTest::newRow("half-way rounds away") << 229.95 << "#.0" << "230.0";
        QTest::newRow("negative half-way") << -229.95 << "#.0" << "-230.0";
        QTest::newRow("below half") << 229.94 << "#.0" << "229.9";
        QTest::newRow("readout") << 300.0 << "##0.00" << "300.00";
        QTest::newRow("readout small") << 3.5 << "##0.00" << "3.50";
        QTest::newRow("readout negative") << -3.5 << "##0.00" << "-3.50";
        QTest::newRow("readout carry") << 999.999 << "##0.00" << "1000.00";
        QTest::newRow("fixed") << -1.5 << "0.00" << "-1.50";
        QTest::newRow("fixed small") << 0.05 << "0.00" << "0.05";
        QTest::newRow("phase") << 352.4 << "0.00" << "352.40";
        QTest::newRow("negative rounds to zero") << -0.001 << "0.00" << "0.00";
        QTest::newRow("percent") << 0.98 << "#%" << "98%";
        QTest::newRow("percent whole") << 1.0 << "#%" << "100%";
        QTest::newRow("percent small") << 0.08 << "#%" << "8%";
        QTest::newRow("percent zero") << 0.0 << "#%" << "0%";
    }
    void format()
    {
        QFETCH(double, value);
        QFETCH(QString, pattern);
        QFETCH(QString, expected);
        QCOMPARE(QString::fromStdString(Format(value, pattern.toStdString())), expected);
    }

    void str_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("zero") << 0.0 << "0";
        QTest::newRow("voltage") << 229.54 << "229.54";
        QTest::newRow("offset") << -1.4 << "-1.4";
        QTest::newRow("drawn offset") << 17.0 / 10.0 - 1.4 << "0.3";
        QTest::newRow("whole") << 3000.0 << "3000";
        QTest::newRow("seven digits") << 234.56789 << "234.5679";
    }
    void str()
    {
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(QString::fromStdString(Str(value)), expected);
    }

    void strInteger()
    {
        QCOMPARE(QString::fromStdString(Str(std::int64_t{13})), QStringLiteral("13"));
        QCOMPARE(QString::fromStdString(Str(std::int64_t{-7})), QStringLiteral("-7"));
    }

    void buildDate()
    {
        const DateValue d = BuildDate();
        QCOMPARE(d.Year, 2025);
        QCOMPARE(d.Month, 11);
        QCOMPARE(d.Day, 25);
        QCOMPARE(d.Hour, 13);
        QCOMPARE(d.Minute, 34);
        QCOMPARE(d.Second, 50);
        QCOMPARE(d.DayOfWeek, 3); // Tuesday
        QCOMPARE(d.TotalSeconds(), std::int64_t{3846922490});
    }

    void buildDateIgnoresTimeZone_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::newRow("UTC") << QByteArray("UTC");
        QTest::newRow("Pacific") << QByteArray("America/Los_Angeles");
        QTest::newRow("Tokyo") << QByteArray("Asia/Tokyo");
    }
    void buildDateIgnoresTimeZone()
    {
        QFETCH(QByteArray, zone);
        const QByteArray old = qgetenv("TZ");
        qputenv("TZ", zone);
        tzset();
        const DateValue d = BuildDate();
        if (old.isNull())
            qunsetenv("TZ");
        else
            qputenv("TZ", old);
        tzset();
        QCOMPARE(d.Day, 25);
        QCOMPARE(d.Hour, 13);
    }
};

QTEST_APPLESS_MAIN(TestText)
#include "test_text.moc"

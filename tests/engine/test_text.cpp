/*
 * Qt Test suite for the number formatting helpers Str and Format and for BuildDate. Each `_data`
 * slot fills a table of rows, and the slot of the same name fetches each row and compares.
 * underCommaLocale_data switches the whole process to a comma-decimal locale and builds its
 * strings there. It then restores "C" before any comparison runs, so later slots see the default
 * locale again.
 */
#include <QtTest>

#include "AppInfo.h"
#include "Text.h"

#include <QTemporaryDir>

#include <clocale>
#include <cstdlib>

namespace {

bool decimalComma()
{
    // The null checks guard the lconv pointer and its decimal_point field before the string is
    // compared.
    const std::lconv *conv = std::localeconv();
    return conv && conv->decimal_point && std::string(conv->decimal_point) == ",";
}

// Switches the whole process to a locale that writes "," as its decimal
// separator, as a German or French desktop does. Where none is installed, one
// is compiled into `dir` (glibc finds it through LOCPATH). False when neither works.
bool useCommaLocale(const QTemporaryDir &dir)
{
    for (const char *name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"}) {
        // Setlocale returns null for a name that is not installed. A name it accepts counts only
        // if it also reports a comma.
        if (std::setlocale(LC_ALL, name) && decimalComma())
            return true;
    }
    // On false, the locale may still have changed in the loop above, so the caller resets it to
    // "C".
    if (!dir.isValid() || QStandardPaths::findExecutable(QStringLiteral("localedef")).isEmpty())
        return false;
    const QString target = dir.filePath(QStringLiteral("de_DE.UTF-8"));
    // The quotes keep a temporary path that contains spaces as one shell word.
    const QByteArray command = "localedef -i de_DE -f UTF-8 '" + target.toLocal8Bit() + "' >/dev/null 2>&1";
    (void)std::system(command.constData());  // warnings give a non-zero status, yet a usable locale
    // This must be set before the next setlocale, which then searches `dir` for the compiled
    // locale.
    qputenv("LOCPATH", dir.path().toLocal8Bit());
    return std::setlocale(LC_ALL, "de_DE.UTF-8") && decimalComma();
}

} // namespace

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
        // These three rows require rounding half away from zero at the shown digit: 229.95 gives
        // 230.0, -229.95 gives -230.0, and 229.94 gives 229.9.
        QTest::newRow("half-way rounds away") << 229.95 << "#.0" << "230.0";
        QTest::newRow("negative half-way") << -229.95 << "#.0" << "-230.0";
        QTest::newRow("below half") << 229.94 << "#.0" << "229.9";
        QTest::newRow("readout") << 300.0 << "##0.00" << "300.00";
        QTest::newRow("readout small") << 3.5 << "##0.00" << "3.50";
        QTest::newRow("readout negative") << -3.5 << "##0.00" << "-3.50";
        // A carry can add a digit beyond the "##0" width: 999.999 becomes 1000.00.
        QTest::newRow("readout carry") << 999.999 << "##0.00" << "1000.00";
        QTest::newRow("fixed") << -1.5 << "0.00" << "-1.50";
        QTest::newRow("fixed small") << 0.05 << "0.00" << "0.05";
        QTest::newRow("phase") << 352.4 << "0.00" << "352.40";
        // A negative value that rounds to zero must print without a minus sign.
        QTest::newRow("negative rounds to zero") << -0.001 << "0.00" << "0.00";
        // With "#%", the value is scaled by 100 before printing, so 0.98 gives "98%".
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
        // In binary this difference lands near 0.3 but not exactly on it, so Str must limit
        // significant digits to print "0.3".
        QTest::newRow("drawn offset") << 17.0 / 10.0 - 1.4 << "0.3";
        QTest::newRow("whole") << 3000.0 << "3000";
        // Seven significant digits are kept: 234.56789 gives 234.5679.
        QTest::newRow("seven digits") << 234.56789 << "234.5679";
    }
    void str()
    {
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(QString::fromStdString(Str(value)), expected);
    }

    // A desktop set to German or French must not turn any figure into "217,86".
    void underCommaLocale_data()
    {
        QTest::addColumn<QString>("actual");
        QTest::addColumn<QString>("expected");

        // The locale compiled into this directory is only needed while the rows below are built.
        QTemporaryDir dir;
        if (!useCommaLocale(dir)) {
            std::setlocale(LC_ALL, "C");
            QSKIP("no locale with a decimal comma on this machine (none installed, and localedef could not make one)");
        }
        const auto row = [](const char *name, const std::string &actual, const char *expected) {
            QTest::newRow(name) << QString::fromStdString(actual) << QString::fromLatin1(expected);
        };
        // Str and Format run here, under the comma locale, and their results are stored as row
        // data. The comparison happens later in underCommaLocale.
        row("generator kV", Str(217.86), "217.86");
        row("offset", Str(-1.4), "-1.4");
        row("seven digits", Str(234.56789), "234.5679");
        // Very small and very large values are expected in exponent form, still with a point as
        // the separator.
        row("tiny", Str(1.5e-9), "1.5e-09");
        row("large", Str(12345678.0), "1.234568e+07");
        row("whole", Str(3000.0), "3000");
        row("hz", Format(50.0, "#.00"), "50.00");
        row("kv", Format(229.95, "#.0"), "230.0");
        row("percent", Format(0.98, "#%"), "98%");
        // Resetting to "C" and dropping LOCPATH stops the comma locale from reaching the slots
        // that run after this one.
        std::setlocale(LC_ALL, "C");
        qunsetenv("LOCPATH");
    }
    void underCommaLocale()
    {
        QFETCH(QString, actual);
        QFETCH(QString, expected);
        QCOMPARE(actual, expected);
    }

    void strInteger()
    {
        // These checks cover the std::int64_t overload of Str, including a negative value.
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
        // isNull tells an unset TZ apart from an empty one, so an unset TZ is restored as unset.
        const QByteArray old = qgetenv("TZ");
        qputenv("TZ", zone);
        // tzset makes the C library read TZ again; changing the variable alone is not enough.
        tzset();
        const DateValue d = BuildDate();
        if (old.isNull())
            qunsetenv("TZ");
        else
            qputenv("TZ", old);
        tzset();
        // The same day and hour in every zone shows that BuildDate does not depend on the local
        // time zone.
        QCOMPARE(d.Day, 25);
        QCOMPARE(d.Hour, 13);
    }
};

// This generates a main that runs TestText without creating a Qt application object.
QTEST_APPLESS_MAIN(TestText)
#include "test_text.moc"

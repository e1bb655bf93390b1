/*
 * Supplies the program's fixed version record, site host and update key as function-local statics,
 * the build date, and conversion between a civil date-time and seconds since 1904-01-01 00:00. The
 * two helpers map a proleptic Gregorian date to days since 1970-01-01 and back, in 400-year eras.
 * DateValue shifts those days by the 1904 epoch, and the build values come from macros the build
 * can override.
 */
#include "AppInfo.h"

#ifndef VELTRANE_BUILD_SECONDS
#define VELTRANE_BUILD_SECONDS 3846922490LL
#endif
#ifndef VELTRANE_SITE_HOST
#define VELTRANE_SITE_HOST "www.veltrane.example"
#endif
#ifndef VELTRANE_DOWNLOAD_KEY
#define VELTRANE_DOWNLOAD_KEY ""
#endif

namespace {

// Days from 1970-01-01 to the given civil date (proleptic Gregorian).
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d)
{
    // Counts the year from March, so January and February belong to the year before and the leap
    // day falls at its end. For 1970-01-01: y=1969, era=4, yoe=369, doy=306, doe=135080, and
    // 4×146097+135080−719468 = 0.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void civilFromDays(std::int64_t z, int &year, int &month, int &day)
{
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(y + (month <= 2));
}

// Days from 1970-01-01 back to 1904-01-01: 66 years with 17 leap days give −24107.
const std::int64_t kEpoch1904 = daysFromCivil(1904, 1, 1);

} // namespace

const VersionData &AppVersion()
{
    static const VersionData data{3, 0, 1, 0, 3,
                                  "\u00A9 2025 Veltrane Training"};
    return data;
}

std::int64_t DateValue::TotalSeconds() const
{
    const std::int64_t days = daysFromCivil(Year, static_cast<unsigned>(Month), static_cast<unsigned>(Day)) - kEpoch1904;
    return ((days * 24 + Hour) * 60 + Minute) * 60 + Second;
}

DateValue DateValue::FromTotalSeconds(std::int64_t seconds)
{
    std::int64_t days = seconds / 86400;
    std::int64_t rest = seconds % 86400;
    // Division truncates toward zero, so a negative remainder is moved into the day before; −1
    // becomes 1903-12-31 23:59:59.
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    DateValue d;
    civilFromDays(days + kEpoch1904, d.Year, d.Month, d.Day);
    d.Hour = static_cast<int>(rest / 3600);
    d.Minute = static_cast<int>(rest / 60 % 60);
    d.Second = static_cast<int>(rest % 60);
    // 1970-01-01 was a Thursday (5 in 1 = Sunday numbering).
    const std::int64_t unixDays = days + kEpoch1904;
    // The double modulo keeps a negative day count in 0..6; 1904-01-01 (−24107) gives 6, the
    // header's default.
    d.DayOfWeek = static_cast<int>(((unixDays + 4) % 7 + 7) % 7) + 1;
    return d;
}

DateValue BuildDate()
{
    return DateValue::FromTotalSeconds(VELTRANE_BUILD_SECONDS);
}

const std::string &SiteHost()
{
    static const std::string host = VELTRANE_SITE_HOST;
    return host;
}

const std::string &DownloadKey()
{
    static const std::string key = VELTRANE_DOWNLOAD_KEY;
    return key;
}

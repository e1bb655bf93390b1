#pragma once

#include <cstdint>
#include <string>

// Version data of the program, set once at start-up and never changed.
struct VersionData {
    std::int64_t MajorVersion = 3;
    std::int64_t MinorVersion = 0;
    std::int64_t BugVersion = 1;
    std::int64_t NonReleaseVersion = 0;
    std::int64_t StageCode = 3;   // 0 development, 1 alpha, 2 beta, 3 final release
    std::string Copyright;
};

const VersionData &AppVersion();

// A calendar date and wall-clock time with no time zone attached: it reads the
// same wherever the program runs.
struct DateValue {
    int Year = 1904;
    int Month = 1;
    int Day = 1;
    int Hour = 0;
    int Minute = 0;
    int Second = 0;
    int DayOfWeek = 6;  // 1 Sunday .. 7 Saturday

    // Seconds since 1904-01-01 00:00.
    std::int64_t TotalSeconds() const;
    static DateValue FromTotalSeconds(std::int64_t seconds);
};

// The moment this build was made; a new value on every call.
DateValue BuildDate();

// Host of the maker's web site and the key sent with the update-feed request.
const std::string &SiteHost();
const std::string &DownloadKey();

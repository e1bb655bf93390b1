#pragma once

#include <QApplication>
#include <QString>

#include <memory>

#include "AppInfo.h"
#include "RandomSource.h"
#include "SharedSettings.h"

// The application object: version data and the settings every window shares.
class Corvale : public QApplication, public SharedSettings {
    Q_OBJECT
public:
    Corvale(int &argc, char **argv);
    ~Corvale() override;

    std::int64_t MajorVersion() const { return AppVersion().MajorVersion; }
    std::int64_t MinorVersion() const { return AppVersion().MinorVersion; }
    std::int64_t BugVersion() const { return AppVersion().BugVersion; }
    std::int64_t NonReleaseVersion() const { return AppVersion().NonReleaseVersion; }
    std::int64_t StageCode() const { return AppVersion().StageCode; }
    QString Copyright() const { return QString::fromStdString(AppVersion().Copyright); }
    // When this build was made; a new value on every call.
    DateValue BuildDate() const { return ::BuildDate(); }

    // The application-wide random source.
    RandomSource &SystemRandom() { return *m_random; }

private:
    std::unique_ptr<RandomSource> m_random;
};

// The application object. Valid once the Corvale object exists.
Corvale *App();

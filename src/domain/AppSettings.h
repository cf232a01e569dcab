#pragma once

#include "domain/AppTheme.h"
#include "domain/DecodingError.h"
#include "domain/Expected.h"
#include "domain/TimeFormat.h"
#include "domain/WeekStart.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>

class JsonObjectReader;

// The user's settings. Aggregate initialisation is the initialiser and
// adjusts nothing; AppSettings{} holds the defaults (stamped now).
struct AppSettings {
    QString id = QStringLiteral("default");
    AppTheme theme = AppTheme::system;
    TimeFormat timeFormat = TimeFormat::twentyFourHour;
    WeekStart weekStart = WeekStart::monday;
    QDateTime updatedAt = QDateTime::currentDateTimeUtc();

    // Keys: id, theme, time_format, week_start (raw texts), updated_at.
    QJsonObject toJson() const;
    static Expected<AppSettings, DecodingError> fromJson(const QJsonObject &object,
                                                         const QString &codingPath = QString());
    static AppSettings read(JsonObjectReader &reader);

    bool operator==(const AppSettings &) const = default;
};

size_t qHash(const AppSettings &settings, size_t seed = 0);

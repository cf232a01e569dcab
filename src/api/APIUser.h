#pragma once

#include <QHash>
#include <QString>

#include <optional>

// The signed-in user as the service describes it.
struct APIUser {
    qint64 id = 0;
    std::optional<QString> name;
    QString emailAddress;

    bool operator==(const APIUser &) const = default;
};

size_t qHash(const APIUser &user, size_t seed = 0);

#pragma once

#include "api/APIUser.h"

#include <QString>

// The result of signing in: the bearer token and the user it belongs to.
struct APIAuthSession {
    QString token;
    APIUser user;

    bool operator==(const APIAuthSession &) const = default;
};

size_t qHash(const APIAuthSession &session, size_t seed = 0);

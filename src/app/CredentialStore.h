#pragma once

#include <QString>

#include <functional>
#include <optional>

// Where the bearer token lives between runs. It never goes into the settings
// file: the real store is the desktop's secret service, tests use memory.
class CredentialStore {
public:
    using ReadHandler = std::function<void(std::optional<QString> token)>;

    virtual ~CredentialStore() = default;

    // Hands the stored token to `done`, or none when nothing is stored or the
    // store cannot be reached. `done` may run before this returns (a store in
    // memory) or later on the caller's thread (the secret service).
    virtual void readToken(ReadHandler done) = 0;
    // Replaces the stored token; an empty token removes it. A store that
    // cannot be reached keeps nothing, so the user signs in again next run.
    virtual void writeToken(const QString &token) = 0;
};

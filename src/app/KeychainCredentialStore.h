#pragma once

#include "app/CredentialStore.h"

// The bearer token in the desktop's secret service (through QtKeychain),
// under the service "Hourvane" and the key "apiToken". Where no secret
// service answers, nothing is kept: the token lives only in the model's
// memory for this run and is never written anywhere in the clear.
class KeychainCredentialStore : public CredentialStore {
public:
    static QString serviceName();
    static QString tokenKey();

    void readToken(ReadHandler done) override;
    void writeToken(const QString &token) override;
};

#pragma once

#include "app/CredentialStore.h"

// A credential store that lives as long as the object: for tests, and for
// runs where the desktop offers no secret service.
class InMemoryCredentialStore : public CredentialStore {
public:
    explicit InMemoryCredentialStore(std::optional<QString> token = std::nullopt);

    void readToken(ReadHandler done) override;
    void writeToken(const QString &token) override;

    std::optional<QString> storedToken() const { return m_token; }

private:
    std::optional<QString> m_token;
};

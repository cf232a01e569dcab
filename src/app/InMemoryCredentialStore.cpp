/*
 * Keeps the token in one member; a read answers synchronously, before readToken returns, and an
 * empty write clears it.
 */
#include "app/InMemoryCredentialStore.h"

InMemoryCredentialStore::InMemoryCredentialStore(std::optional<QString> token)
    : m_token(std::move(token))
{
}

void InMemoryCredentialStore::readToken(ReadHandler done)
{
    done(m_token);
}

void InMemoryCredentialStore::writeToken(const QString &token)
{
    if (token.isEmpty())
        m_token.reset();
    else
        m_token = token;
}

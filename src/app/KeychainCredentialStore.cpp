/*
 * Reads, writes and deletes the token through QtKeychain jobs under one service name and key; each
 * call only starts a job and returns, and a read answers later from the job's finished signal.
 */
#include "app/KeychainCredentialStore.h"

#include <QObject>

#include <qt6keychain/keychain.h>

QString KeychainCredentialStore::serviceName()
{
    return QStringLiteral("Hourvane");
}

QString KeychainCredentialStore::tokenKey()
{
    return QStringLiteral("apiToken");
}

void KeychainCredentialStore::readToken(ReadHandler done)
{
    // Jobs delete themselves once finished; QtKeychain runs them in the order
    // they were started, so a read never overtakes an earlier write.
    auto *job = new QKeychain::ReadPasswordJob(serviceName());
    job->setKey(tokenKey());
    QObject::connect(job, &QKeychain::Job::finished, job, [done = std::move(done)](QKeychain::Job *finished) {
        auto *read = static_cast<QKeychain::ReadPasswordJob *>(finished);
        // A failed job and an empty stored text both answer none, so the caller cannot tell a
        // missing token from an unreachable store.
        if (read->error() != QKeychain::NoError || read->textData().isEmpty())
            done(std::nullopt);
        else
            done(read->textData());
    });
    job->start();
}

void KeychainCredentialStore::writeToken(const QString &token)
{
    // An empty token deletes the entry rather than storing empty text.
    if (token.isEmpty()) {
        auto *job = new QKeychain::DeletePasswordJob(serviceName());
        job->setKey(tokenKey());
        job->start();
        return;
    }
    auto *job = new QKeychain::WritePasswordJob(serviceName());
    job->setKey(tokenKey());
    job->setTextData(token);
    job->start();
}

/*
 * Hashes a session from its token and its user's hash.
 */
#include "api/APIAuthSession.h"

#include "domain/RecordHash.h"

size_t qHash(const APIAuthSession &session, size_t seed)
{
    return RecordHasher(seed).add(session.token).add(qHash(session.user, 0)).result();
}

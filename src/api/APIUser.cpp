/*
 * Hashes all three fields, the same ones operator== compares.
 */
#include "api/APIUser.h"

#include "domain/RecordHash.h"

size_t qHash(const APIUser &user, size_t seed)
{
    return RecordHasher(seed).add(user.id).add(user.name).add(user.emailAddress).result();
}

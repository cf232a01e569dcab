/*
 * Hashes all four fields: id, name, slug and role.
 */
#include "api/APIWorkspace.h"

#include "domain/RecordHash.h"

size_t qHash(const APIWorkspace &workspace, size_t seed)
{
    return RecordHasher(seed).add(workspace.id).add(workspace.name).add(workspace.slug).add(workspace.role).result();
}

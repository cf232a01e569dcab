#pragma once

#include "persistence/DatabaseError.h"
#include "persistence/RepositoryError.h"
#include "persistence/RowDecodingError.h"

#include <variant>

// Any failure of a store operation. A write's closure may fail with either a
// storage error, an unreadable row or the store's own refusal; each travels
// through the queue unchanged and can be told apart afterwards.
class StoreError {
public:
    StoreError(DatabaseError error) : m_error(std::move(error)) {}
    StoreError(RowDecodingError error) : m_error(std::move(error)) {}
    StoreError(RepositoryError error) : m_error(error) {}

    // The held error of that kind, or null when it holds another kind.
    const DatabaseError *databaseError() const { return std::get_if<DatabaseError>(&m_error); }
    const RowDecodingError *rowDecodingError() const { return std::get_if<RowDecodingError>(&m_error); }
    const RepositoryError *repositoryError() const { return std::get_if<RepositoryError>(&m_error); }

    QString description() const;

    bool operator==(const StoreError &) const = default;

private:
    std::variant<DatabaseError, RowDecodingError, RepositoryError> m_error;
};

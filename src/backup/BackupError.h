#pragma once

#include "domain/DecodingError.h"
#include "persistence/DatabaseError.h"
#include "persistence/StoreError.h"

#include <QString>

#include <variant>

// The failure of an export or a restore: a document that does not read, or
// the store's error (a failed read, or the merge's first failed statement or
// refused record). Each kind is kept as it came, so a caller can tell them
// apart; description() is the text for the user.
class BackupError {
public:
    BackupError(DecodingError error) : m_error(std::move(error)) {}
    BackupError(StoreError error) : m_error(std::move(error)) {}
    BackupError(DatabaseError error) : m_error(StoreError(std::move(error))) {}

    const DecodingError *decodingError() const { return std::get_if<DecodingError>(&m_error); }
    const StoreError *storeError() const { return std::get_if<StoreError>(&m_error); }

    QString description() const;

    bool operator==(const BackupError &) const = default;

private:
    std::variant<DecodingError, StoreError> m_error;
};

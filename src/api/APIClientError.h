#pragma once

#include "api/APIError.h"
#include "domain/DecodingError.h"

#include <QString>

#include <variant>

// What a client operation fails with: the service's or the transfer's
// `APIError`, or the JSON decoder's error for a reply that does not read.
class APIClientError {
public:
    APIClientError(const APIError &error) : m_error(error) {}
    APIClientError(const DecodingError &error) : m_error(error) {}

    bool isAPIError() const { return std::holds_alternative<APIError>(m_error); }
    bool isDecodingError() const { return std::holds_alternative<DecodingError>(m_error); }
    const APIError &apiError() const { return std::get<APIError>(m_error); }
    const DecodingError &decodingError() const { return std::get<DecodingError>(m_error); }

    QString description() const;

    bool operator==(const APIClientError &) const = default;

private:
    std::variant<APIError, DecodingError> m_error;
};

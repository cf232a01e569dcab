/*
 * Builds decoding errors: each factory stores its kind with the given path and detail text, and
 * description() answers one fixed sentence whatever the kind.
 */
#include "domain/DecodingError.h"

QString DecodingError::description() const
{
    // The text is the same for every kind and path; where and why reading failed live only in the
    // fields.
    return QStringLiteral("The data couldn’t be read because it isn’t in the correct format.");
}

DecodingError DecodingError::typeMismatch(const QString &codingPath, const QString &debugDescription)
{
    return {Kind::TypeMismatch, codingPath, debugDescription};
}

DecodingError DecodingError::keyNotFound(const QString &codingPath, const QString &debugDescription)
{
    return {Kind::KeyNotFound, codingPath, debugDescription};
}

DecodingError DecodingError::valueNotFound(const QString &codingPath, const QString &debugDescription)
{
    return {Kind::ValueNotFound, codingPath, debugDescription};
}

DecodingError DecodingError::dataCorrupted(const QString &codingPath, const QString &debugDescription)
{
    return {Kind::DataCorrupted, codingPath, debugDescription};
}

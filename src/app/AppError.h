#pragma once

#include <QString>

#include <concepts>

// A failure of a model operation as the user sees it: the description of the
// error that stopped it. Every error type of the lower layers converts.
class AppError {
public:
    explicit AppError(QString description) : m_description(std::move(description)) {}

    template <typename E>
        requires requires(const E &e) {
            { e.description() } -> std::convertible_to<QString>;
        }
    AppError(const E &error) : m_description(error.description())
    {
    }

    QString description() const { return m_description; }

    bool operator==(const AppError &) const = default;

private:
    QString m_description;
};

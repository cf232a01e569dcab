#pragma once

#include <QDateTime>
#include <QHashFunctions>
#include <QString>

#include <optional>

// Feeds a record's fields to one hash in field order; an optional field adds
// whether it holds a value before the value itself.
class RecordHasher {
public:
    explicit RecordHasher(size_t seed) : m_seed(seed) {}

    template <typename T>
    RecordHasher &add(const T &value)
    {
        return combine(qHash(value, 0));
    }
    RecordHasher &add(bool value) { return combine(qHash(uint(value), 0)); }
    template <typename T>
    RecordHasher &add(const std::optional<T> &value)
    {
        add(value.has_value());
        if (value)
            add(*value);
        return *this;
    }

    size_t result() const { return m_seed; }

private:
    RecordHasher &combine(size_t hash)
    {
        m_seed ^= hash + size_t(0x9e3779b97f4a7c15ULL) + (m_seed << 6) + (m_seed >> 2);
        return *this;
    }

    size_t m_seed;
};

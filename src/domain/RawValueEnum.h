#pragma once

#include <QList>
#include <QString>

#include <array>
#include <optional>
#include <string_view>
#include <utility>

// An enumeration whose cases are stored, written and exchanged by fixed raw
// texts. An enumeration opts in by specialising RawValueTable with its type
// name (for error messages) and its cases in declared order:
//
//   template <> struct RawValueTable<WeekStart> {
//       static constexpr const char *typeName = "WeekStart";
//       static constexpr std::array cases{std::pair{WeekStart::monday, std::u16string_view(u"monday")}, ...};
//   };
template <typename E>
struct RawValueTable;

template <typename E>
concept RawValueEnum = requires {
    RawValueTable<E>::typeName;
    RawValueTable<E>::cases;
};

// The case's raw text (also its identity in lists).
template <RawValueEnum E>
QString rawValue(E value)
{
    for (const auto &[candidate, text] : RawValueTable<E>::cases) {
        if (candidate == value)
            return QString::fromUtf16(text.data(), qsizetype(text.size()));
    }
    return QString();
}

// The case whose raw text equals `text` exactly: letter case counts, nothing is trimmed.
template <RawValueEnum E>
std::optional<E> fromRawValue(QStringView text)
{
    for (const auto &[candidate, raw] : RawValueTable<E>::cases) {
        if (text == QStringView(raw.data(), qsizetype(raw.size())))
            return candidate;
    }
    return std::nullopt;
}

// Every case, in declared order.
template <RawValueEnum E>
QList<E> allCases()
{
    QList<E> result;
    result.reserve(qsizetype(RawValueTable<E>::cases.size()));
    for (const auto &entry : RawValueTable<E>::cases)
        result.append(entry.first);
    return result;
}

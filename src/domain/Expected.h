/*
 * Holds either a value or an error in one std::variant, index 0 for the value and 1 for the error.
 * A plain value converts implicitly into success and an Unexpected wrapper into failure, so a
 * function can return either with a plain return. Callers test hasValue() or the bool conversion
 * before calling value() or error(), because std::get on the alternative that is not held throws
 * std::bad_variant_access. The void form holds std::monostate for success.
 */
#pragma once

#include <type_traits>
#include <utility>
#include <variant>

// A value or the error that kept it from being made; errors travel as values
// so that nothing throws across Qt's event loop. A small stand-in for C++23's
// std::expected.
template <typename E>
struct Unexpected {
    E error;
};
template <typename E>
Unexpected(E) -> Unexpected<E>;

template <typename T, typename E>
class [[nodiscard]] Expected {
public:
    using value_type = T;
    using error_type = E;

    Expected(const T &value) : m_state(std::in_place_index<0>, value) {}
    Expected(T &&value) : m_state(std::in_place_index<0>, std::move(value)) {}
    // Accepts an Unexpected of any type the error type can be built from, so callers need not
    // spell out E.
    template <typename G, typename = std::enable_if_t<std::is_constructible_v<E, G>>>
    Expected(Unexpected<G> failure) : m_state(std::in_place_index<1>, std::move(failure.error)) {}

    bool hasValue() const { return m_state.index() == 0; }
    explicit operator bool() const { return hasValue(); }

    T &value() & { return std::get<0>(m_state); }
    const T &value() const & { return std::get<0>(m_state); }
    T &&value() && { return std::get<0>(std::move(m_state)); }
    T *operator->() { return &value(); }
    const T *operator->() const { return &value(); }
    T &operator*() & { return value(); }
    const T &operator*() const & { return value(); }

    const E &error() const { return std::get<1>(m_state); }

    bool operator==(const Expected &) const = default;

private:
    std::variant<T, E> m_state;
};

template <typename E>
class [[nodiscard]] Expected<void, E> {
public:
    using value_type = void;
    using error_type = E;

    Expected() = default;
    template <typename G, typename = std::enable_if_t<std::is_constructible_v<E, G>>>
    Expected(Unexpected<G> failure) : m_state(std::in_place_index<1>, std::move(failure.error)) {}

    bool hasValue() const { return m_state.index() == 0; }
    explicit operator bool() const { return hasValue(); }
    void value() const {}
    const E &error() const { return std::get<1>(m_state); }

    bool operator==(const Expected &) const = default;

private:
    std::variant<std::monostate, E> m_state;
};

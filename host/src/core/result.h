#pragma once

// Errors are values: an operation that can fail returns Result<T>, holding
// either its value or a SystemError that keeps the platform's own error code
// (a Windows system error code, errno, ...) and a short context.

#include <cstdint>
#include <string>
#include <utility>
#include <variant>

namespace vantaroks {

struct SystemError {
    std::uint32_t code = 0;
    std::string context;

    // "context (error code N)", or the context alone when there is no code.
    [[nodiscard]] std::string describe() const
    {
        if (code == 0)
            return context;
        return context + " (error code " + std::to_string(code) + ")";
    }

    friend bool operator==(SystemError const&, SystemError const&) = default;
};

template<typename T>
class [[nodiscard]] Result {
public:
    Result(T value) : m_state(std::in_place_index<0>, std::move(value)) { }
    Result(SystemError error) : m_state(std::in_place_index<1>, std::move(error)) { }

    [[nodiscard]] bool has_value() const { return m_state.index() == 0; }
    explicit operator bool() const { return has_value(); }

    T& value() & { return std::get<0>(m_state); }
    T const& value() const& { return std::get<0>(m_state); }
    T&& value() && { return std::get<0>(std::move(m_state)); }
    T& operator*() & { return value(); }
    T const& operator*() const& { return value(); }
    T* operator->() { return &value(); }
    T const* operator->() const { return &value(); }

    [[nodiscard]] SystemError const& error() const { return std::get<1>(m_state); }

private:
    std::variant<T, SystemError> m_state;
};

// For operations that succeed without a value.
struct Unit {
    friend bool operator==(Unit, Unit) = default;
};

} // namespace vantaroks

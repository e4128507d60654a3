#pragma once

#include <string>
#include <utility>
#include <variant>

// The outcome of an operation that can fail, carrying the message a person
// reads when it does ("cannot open 'x.csv': No such file or directory").
// This is the one way the program, the tool and the drawing library report
// an error; only the font store's own specified operations keep their 1/0
// results. A usage failure is a wrong request (a bad option value), which
// the tool ends with its usage status; every other failure is an input or
// output that could not be read or written.
struct Failure
{
    enum class Kind
    {
        Failed,
        Usage,
    };
    Kind kind = Kind::Failed;
    std::string message;
};

inline Failure Failed(std::string message)
{
    return {Failure::Kind::Failed, std::move(message)};
}

inline Failure UsageFailure(std::string message)
{
    return {Failure::Kind::Usage, std::move(message)};
}

// A value, or the failure that stopped it being made.
template <typename T>
class [[nodiscard]] Result
{
public:
    Result(T value) : m_state(std::move(value)) {}
    Result(Failure failure) : m_state(std::move(failure)) {}

    explicit operator bool() const { return m_state.index() == 0; }
    bool IsUsage() const { return !*this && Error().kind == Failure::Kind::Usage; }

    T& Value() & { return std::get<0>(m_state); }
    const T& Value() const& { return std::get<0>(m_state); }
    T&& Value() && { return std::get<0>(std::move(m_state)); }
    T* operator->() { return &Value(); }
    const T* operator->() const { return &Value(); }
    T& operator*() & { return Value(); }
    const T& operator*() const& { return Value(); }

    const Failure& Error() const { return std::get<1>(m_state); }
    const std::string& Message() const { return Error().message; }

private:
    std::variant<T, Failure> m_state;
};

// Done, or the failure.
template <>
class [[nodiscard]] Result<void>
{
public:
    Result() = default;
    Result(Failure failure) : m_failure(std::move(failure)), m_failed(true) {}

    explicit operator bool() const { return !m_failed; }
    bool IsUsage() const { return m_failed && m_failure.kind == Failure::Kind::Usage; }

    const Failure& Error() const { return m_failure; }
    const std::string& Message() const { return m_failure.message; }

private:
    Failure m_failure;
    bool m_failed = false;
};

using Status = Result<void>;

inline Status Done()
{
    return {};
}

// The failure of the first of results that failed, in the order given;
// null when all are done.
template <typename... Results>
const Failure* FirstFailure(const Results&... results)
{
    const Failure* first = nullptr;
    ((first = first || results ? first : &results.Error()), ...);
    return first;
}

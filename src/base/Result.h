#pragma once

#include <QString>
#include <optional>
#include <type_traits>
#include <utility>

// Outcome of an operation that can fail for an expected reason (I/O, network,
// database, bad input): a value, or an error code with a message for the user.
template <typename T> class Result
{
public:
    Result(T value) : FValue(std::move(value)) {}
    static Result failure(int code, QString message)
    {
        Result r;
        r.FCode = code;
        r.FMessage = std::move(message);
        return r;
    }
    // A failure with a code of a domain's error enum (e.g. TDbError).
    template <typename E>
    requires std::is_enum_v<E>
    static Result failure(E code, QString message) { return failure(static_cast<int>(code), std::move(message)); }

    bool ok() const { return FValue.has_value(); }
    explicit operator bool() const { return ok(); }
    const T& value() const& { return *FValue; }
    T& value() & { return *FValue; }
    T&& value() && { return std::move(*FValue); }
    const T& operator*() const& { return *FValue; }
    const T* operator->() const { return &*FValue; }
    int code() const { return FCode; }
    // Whether this is a failure with the given code of a domain's error enum.
    template <typename E>
    requires std::is_enum_v<E>
    bool is(E code) const { return !ok() && FCode == static_cast<int>(code); }
    const QString& message() const { return FMessage; }

private:
    Result() = default;
    std::optional<T> FValue;
    int FCode = 0;
    QString FMessage;
};

// Result of an operation that yields nothing but success or an error.
class Status
{
public:
    Status() = default;
    static Status failure(int code, QString message)
    {
        Status s;
        s.FFailed = true;
        s.FCode = code;
        s.FMessage = std::move(message);
        return s;
    }
    template <typename E>
    requires std::is_enum_v<E>
    static Status failure(E code, QString message) { return failure(static_cast<int>(code), std::move(message)); }
    template <typename T> static Status from(const Result<T>& r)
    {
        return r.ok() ? Status() : failure(r.code(), r.message());
    }

    bool ok() const { return !FFailed; }
    explicit operator bool() const { return ok(); }
    int code() const { return FCode; }
    template <typename E>
    requires std::is_enum_v<E>
    bool is(E code) const { return !ok() && FCode == static_cast<int>(code); }
    const QString& message() const { return FMessage; }

private:
    bool FFailed = false;
    int FCode = 0;
    QString FMessage;
};

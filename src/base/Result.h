#pragma once

#include <QString>
#include <optional>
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

    bool ok() const { return FValue.has_value(); }
    explicit operator bool() const { return ok(); }
    const T& value() const& { return *FValue; }
    T& value() & { return *FValue; }
    T&& value() && { return std::move(*FValue); }
    const T& operator*() const& { return *FValue; }
    const T* operator->() const { return &*FValue; }
    int code() const { return FCode; }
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
    template <typename T> static Status from(const Result<T>& r)
    {
        return r.ok() ? Status() : failure(r.code(), r.message());
    }

    bool ok() const { return !FFailed; }
    explicit operator bool() const { return ok(); }
    int code() const { return FCode; }
    const QString& message() const { return FMessage; }

private:
    bool FFailed = false;
    int FCode = 0;
    QString FMessage;
};

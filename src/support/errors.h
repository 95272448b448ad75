#pragma once
// The run-time error model: a failure is a RuntimeError carrying the classic error number,
// its description and the source line where it was raised. A procedure with an error handler
// runs its body through guarded(), which reports the failure to the error report window and
// returns the procedure's default; a procedure without one lets the error pass to its caller.
#include <concepts>
#include <cstdint>
#include <exception>
#include <functional>
#include <source_location>
#include <string>
#include <string_view>
#include <type_traits>

namespace kv {

enum ErrorNumber : int32_t {
    errInvalidCall = 5,
    errOverflow = 6,
    errOutOfMemory = 7,
    errSubscript = 9,
    errDivisionByZero = 11,
    errTypeMismatch = 13,
    errBadFileName = 52,
    errFileNotFound = 53,
    errFileExists = 58,
    errPermissionDenied = 70,
    errDiskNotReady = 71,
    errPathFileAccess = 75,
    errPathNotFound = 76,
    errObjectNotSet = 91,
};

class RuntimeError : public std::exception {
public:
    RuntimeError(int32_t number, std::string description, int line = 0, std::string source = {});
    int32_t number() const { return number_; }
    const std::string& description() const { return description_; }
    int line() const { return line_; }
    // Who raised it: empty for the run-time's own errors, a class's name for its failures.
    const std::string& source() const { return source_; }
    const char* what() const noexcept override { return description_.c_str(); }

private:
    int32_t number_;
    std::string description_;
    int line_;
    std::string source_;
};

// The first number of the range for errors that objects raise.
inline constexpr int32_t vbObjectError = -2147221504;

// The standard description of an error number ("Overflow", "Subscript out of range", ...).
std::string Error_Description(int32_t number);

// Raises error `number`; an empty description takes the standard one.
[[noreturn]] void Raise(int32_t number, std::string description = {},
                        std::source_location where = std::source_location::current());

// Raises error `number` on behalf of `source`.
[[noreturn]] void Raise_From(std::string source, int32_t number, std::string description = {},
                             std::source_location where = std::source_location::current());
// The source text of a class's own failures: the program's executable name, a dot and the
// class name (".cDIBSection" after the name).
std::string Class_Error_Source(std::string_view class_name);

// Any exception as a run-time error (bad_alloc is 7, out_of_range 9, others 5).
RuntimeError As_Runtime_Error(std::exception_ptr failure);

// ---- Checked narrowing and rounding ----

int16_t to_int16(int64_t value, std::source_location where = std::source_location::current());
int32_t to_int32(int64_t value, std::source_location where = std::source_location::current());
// Nearest integer, an exact half to the even neighbour; error 6 when it does not fit 64 bits.
int64_t round_half_even(double value, std::source_location where = std::source_location::current());

// Rounding conversions of a number into 16 or 32 bits.
int16_t CInt(double value, std::source_location where = std::source_location::current());
int32_t CLng(double value, std::source_location where = std::source_location::current());
template <std::integral T>
int16_t CInt(T value, std::source_location where = std::source_location::current()) {
    return to_int16(static_cast<int64_t>(value), where);
}
template <std::integral T>
int32_t CLng(T value, std::source_location where = std::source_location::current()) {
    return to_int32(static_cast<int64_t>(value), where);
}

// A text taken as a number: blanks around it, a sign, digits, a decimal point, an exponent,
// or &H hexadecimal. Error 13 when the text is not a number.
double Text_To_Number(std::string_view text, std::source_location where = std::source_location::current());
bool Is_Numeric(std::string_view text);
int16_t CInt(std::string_view text, std::source_location where = std::source_location::current());
int32_t CLng(std::string_view text, std::source_location where = std::source_location::current());
inline int16_t CInt(const char* text, std::source_location where = std::source_location::current()) {
    return CInt(std::string_view(text), where);
}
inline int32_t CLng(const char* text, std::source_location where = std::source_location::current()) {
    return CLng(std::string_view(text), where);
}
inline int16_t CInt(const std::string& text, std::source_location where = std::source_location::current()) {
    return CInt(std::string_view(text), where);
}
inline int32_t CLng(const std::string& text, std::source_location where = std::source_location::current()) {
    return CLng(std::string_view(text), where);
}

// ---- Error handlers ----

// Hands a caught failure to the error report (QDX_error_handler) under `location`.
void Report_Failure(const RuntimeError& error, std::string_view location, const std::string& extra);
bool Trap_Errors_Armed();

// Runs a procedure body under an error handler: while error trapping is on, a failure is
// reported with `location` (and the current text of `extra`) and the default value of the
// body's result is returned. With trapping off the failure passes to the caller.
template <class Body>
auto guarded(std::string_view location, const std::string& extra, Body&& body) -> std::invoke_result_t<Body> {
    using Result = std::invoke_result_t<Body>;
    if (!Trap_Errors_Armed()) return std::invoke(body);
    try {
        return std::invoke(body);
    } catch (const std::exception&) {
        Report_Failure(As_Runtime_Error(std::current_exception()), location, extra);
        if constexpr (!std::is_void_v<Result>) return Result{};
    }
}

template <class Body>
auto guarded(std::string_view location, Body&& body) -> std::invoke_result_t<Body> {
    static const std::string no_extra;
    return guarded(location, no_extra, std::forward<Body>(body));
}

// A handler that is armed whatever the error switch says.
template <class Body>
auto guarded_always(std::string_view location, Body&& body) -> std::invoke_result_t<Body> {
    using Result = std::invoke_result_t<Body>;
    try {
        return std::invoke(body);
    } catch (const std::exception&) {
        Report_Failure(As_Runtime_Error(std::current_exception()), location, {});
        if constexpr (!std::is_void_v<Result>) return Result{};
    }
}

enum class Arming { Always, WhenTrapping };

// The handler of a small routine: a failure shows a plain message box made by `message`
// from the error, and the body's default result is returned.
void Show_Failure_Box(const std::string& text);
template <class Message, class Body>
auto boxed(Message&& message, Body&& body, Arming arming = Arming::Always) -> std::invoke_result_t<Body> {
    using Result = std::invoke_result_t<Body>;
    if (arming == Arming::WhenTrapping && !Trap_Errors_Armed()) return std::invoke(body);
    try {
        return std::invoke(body);
    } catch (const std::exception&) {
        const RuntimeError error = As_Runtime_Error(std::current_exception());
        Show_Failure_Box(message(error));
        if constexpr (!std::is_void_v<Result>) return Result{};
    }
}

}  // namespace kv

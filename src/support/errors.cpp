/*
 * Carries the numbered error model: raising, describing and converting failures, and the checked
 * number conversions that raise them. Library exceptions become RuntimeError in As_Runtime_Error,
 * which the handler templates in the header call before they report or show a box. The conversions
 * are layered: text is parsed to a double, rounded half to even, then narrowed with a range check.
 * Each layer passes the caller's source position on, so the reported line is where the conversion
 * was asked for, not a line in here.
 */
#include "support/errors.h"

#include "platform/dialogs.h"
#include "support/error_report.h"
#include "support/globals.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <new>
#include <stdexcept>
#include <system_error>

namespace kv {

// An empty description is replaced by the standard one, which exists for any number, so what() has
// a text even when the raiser gave none.
RuntimeError::RuntimeError(int32_t number, std::string description, int line, std::string source)
    : number_(number), description_(description.empty() ? Error_Description(number) : std::move(description)),
      line_(line), source_(std::move(source)) {}

// Also covers numbers without an ErrorNumber name, such as 57, 61 and 68, which callers raise as
// plain numbers.
std::string Error_Description(int32_t number) {
    switch (number) {
        case 3: return "Return without GoSub";
        case 5: return "Invalid procedure call or argument";
        case 6: return "Overflow";
        case 7: return "Out of memory";
        case 9: return "Subscript out of range";
        case 11: return "Division by zero";
        case 13: return "Type mismatch";
        case 52: return "Bad file name or number";
        case 53: return "File not found";
        case 54: return "Bad file mode";
        case 55: return "File already open";
        case 57: return "Device I/O error";
        case 58: return "File already exists";
        case 61: return "Disk full";
        case 62: return "Input past end of file";
        case 63: return "Bad record number";
        case 67: return "Too many files";
        case 68: return "Device unavailable";
        case 70: return "Permission denied";
        case 71: return "Disk not ready";
        case 75: return "Path/File access error";
        case 76: return "Path not found";
        case 91: return "Object variable or With block variable not set";
        case 94: return "Invalid use of Null";
        default: return "Application-defined or object-defined error";
    }
}

// The default argument `where` is evaluated at the call, so the line is the caller's. Helpers that
// raise for someone else must pass their own `where` on.
void Raise(int32_t number, std::string description, std::source_location where) {
    throw RuntimeError(number, std::move(description), static_cast<int>(where.line()));
}

void Raise_From(std::string source, int32_t number, std::string description, std::source_location where) {
    throw RuntimeError(number, std::move(description), static_cast<int>(where.line()), std::move(source));
}

std::string Class_Error_Source(std::string_view class_name) {
    // Worked out once, at the first call. If the link cannot be read or gives no name, the fixed
    // name is used, so the result is for example "kelvaron.cDIBSection".
    static const std::string executable = [] {
        std::error_code error;
        const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
        return error || path.stem().empty() ? std::string("kelvaron") : path.stem().string();
    }();
    return executable + "." + std::string(class_name);
}

namespace {
// Codes without a close match become 75, the general path and file error.
int32_t number_of_errno(int code) {
    switch (code) {
        case ENOENT: return errFileNotFound;
        case ENOTDIR: return errPathNotFound;
        case EACCES:
        case EPERM:
        case EROFS: return errPermissionDenied;
        case EEXIST: return errFileExists;
        case ENOSPC: return 61;
        case EIO: return 57;
        case ENOMEM: return errOutOfMemory;
        default: return errPathFileAccess;
    }
}
}  // namespace

// Call it with a caught exception; the handlers do so inside their catch block, where
// std::current_exception() is set. The order of the catches matters: filesystem_error derives from
// system_error, and all of these derive from std::exception, so the general ones must come last. A
// RuntimeError comes back unchanged, with its line and source.
RuntimeError As_Runtime_Error(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const RuntimeError& e) {
        return e;
    } catch (const std::bad_alloc&) {
        // The empty description selects the standard text; the file and system errors below keep
        // their own what() text, which can name the path.
        return RuntimeError(errOutOfMemory, {});
    } catch (const std::out_of_range& e) {
        return RuntimeError(errSubscript, {});
    } catch (const std::filesystem::filesystem_error& e) {
        return RuntimeError(number_of_errno(e.code().value()), e.what());
    } catch (const std::system_error& e) {
        return RuntimeError(number_of_errno(e.code().value()), e.what());
    } catch (const std::exception& e) {
        return RuntimeError(errInvalidCall, e.what());
    }
}

// Takes 64 bits so that the test sees the full value: 40000 raises error 6 instead of wrapping to
// -25536.
int16_t to_int16(int64_t value, std::source_location where) {
    if (value < std::numeric_limits<int16_t>::min() || value > std::numeric_limits<int16_t>::max())
        Raise(errOverflow, {}, where);
    return static_cast<int16_t>(value);
}

int32_t to_int32(int64_t value, std::source_location where) {
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        Raise(errOverflow, {}, where);
    return static_cast<int32_t>(value);
}

int64_t round_half_even(double value, std::source_location where) {
    // 2^63 is exactly representable; anything at or beyond it, or NaN, does not fit.
    if (!(value > -9223372036854775808.0 && value < 9223372036854775808.0)) Raise(errOverflow, {}, where);
    // 2.5 gives 2 and 3.5 gives 4.
    return static_cast<int64_t>(std::nearbyint(value));  // the default rounding mode is to nearest, ties to even
}

// Rounds first and checks the range afterwards, so the limits are not symmetric: 32767.5 rounds to
// 32768 and raises error 6, while -32768.5 rounds to -32768 and fits.
int16_t CInt(double value, std::source_location where) { return to_int16(round_half_even(value, where), where); }
int32_t CLng(double value, std::source_location where) { return to_int32(round_half_even(value, where), where); }

namespace {
bool is_blank(char c) { return c == ' ' || c == '\t'; }

// Returns false for a text that is not a number and leaves `out` untouched, so that Is_Numeric can
// ask without an exception and always agrees with Text_To_Number.
bool parse_number(std::string_view text, double& out) {
    while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
    if (text.empty()) return false;
    // A bare "&H" fails the length test and is then refused as a decimal because of its '&'.
    if (text.size() > 2 && text[0] == '&' && (text[1] == 'H' || text[1] == 'h')) {
        uint64_t hex = 0;
        const auto digits = text.substr(2);
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), hex, 16);
        // The digit count decides the width, leading zeros included: "&HFFFF" is -1 but "&H0FFFF"
        // is 65535. More than eight digits are refused.
        if (ec != std::errc() || end != digits.data() + digits.size() || digits.size() > 8) return false;
        // Up to four digits are a 16-bit value, more a 32-bit one, both signed.
        out = digits.size() <= 4 ? static_cast<double>(static_cast<int16_t>(hex))
                                 : static_cast<double>(static_cast<int32_t>(hex));
        return true;
    }
    std::string_view body = text;
    bool negative = false;
    if (body.front() == '+' || body.front() == '-') {
        negative = body.front() == '-';
        body.remove_prefix(1);
    }
    // The sign was taken off above, so a second one, as in "+-5", is refused here; from_chars
    // would accept the minus.
    if (body.empty() || body.front() == '+' || body.front() == '-') return false;
    // from_chars takes no leading '+', and we take no "inf" or "nan".
    for (char c : body)
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-'))
            return false;
    double value = 0;
    auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), value);
    // The whole text must be used up: for "1e" from_chars stops after the 1, so it is no number. A
    // value outside the range of double is refused too, and becomes error 13, not 6.
    if (ec != std::errc() || end != body.data() + body.size()) return false;
    out = negative ? -value : value;
    return true;
}
}  // namespace

double Text_To_Number(std::string_view text, std::source_location where) {
    double value = 0;
    if (!parse_number(text, value)) Raise(errTypeMismatch, {}, where);
    return value;
}

// True does not mean that CInt will succeed: "40000" is numeric but overflows 16 bits.
bool Is_Numeric(std::string_view text) {
    double value = 0;
    return parse_number(text, value);
}

int16_t CInt(std::string_view text, std::source_location where) { return CInt(Text_To_Number(text, where), where); }
int32_t CLng(std::string_view text, std::source_location where) { return CLng(Text_To_Number(text, where), where); }

// guarded() and boxed() ask this once, before they run the body, so a switch made inside the body
// counts only from the next call on.
bool Trap_Errors_Armed() { return Trap_Errors; }

void Report_Failure(const RuntimeError& error, std::string_view location, const std::string& extra) {
    QDX_error_handler(error.description(), error.number(), error.line(), std::string(location), extra);
}

// Keeps the dialog header out of errors.h, whose boxed() template needs only this declaration.
void Show_Failure_Box(const std::string& text) { MsgBox(text); }

}  // namespace kv

#include "qp/core/Numbers.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace qp {

int32_t toInt32(double v) {
    // Already in range (the common case): the cast truncates toward zero as
    // ToInt32 does, without the wrap's division. NaN fails both tests.
    if (v > -2147483649.0 && v < 2147483648.0) return static_cast<int32_t>(v);
    return static_cast<int32_t>(toUint32(v));
}

uint32_t toUint32(double v) {
    if (!std::isfinite(v)) return 0;
    double t = std::trunc(v);
    double m = std::fmod(t, 4294967296.0);  // exact for doubles
    if (m < 0) m += 4294967296.0;
    return static_cast<uint32_t>(m);
}

std::string numberToString(double v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    if (v == 0) return "0";

    // Shortest round-trip digits in scientific form: d.ddddde±x
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    std::string sci(buf, res.ptr);

    bool negative = false;
    size_t pos = 0;
    if (sci[0] == '-') { negative = true; pos = 1; }
    size_t ePos = sci.find('e');
    std::string digits;
    for (size_t i = pos; i < ePos; ++i)
        if (sci[i] != '.') digits += sci[i];
    int exp10 = std::stoi(sci.substr(ePos + 1));
    // ECMAScript's n: the position of the decimal point relative to the digits.
    int k = static_cast<int>(digits.size());
    int n = exp10 + 1;

    std::string out = negative ? "-" : "";
    if (k <= n && n <= 21) {
        out += digits;
        out.append(static_cast<size_t>(n - k), '0');
    } else if (0 < n && n <= 21) {
        out += digits.substr(0, static_cast<size_t>(n));
        out += '.';
        out += digits.substr(static_cast<size_t>(n));
    } else if (-6 < n && n <= 0) {
        out += "0.";
        out.append(static_cast<size_t>(-n), '0');
        out += digits;
    } else {
        int e = n - 1;
        out += digits.substr(0, 1);
        if (k > 1) {
            out += '.';
            out += digits.substr(1);
        }
        out += 'e';
        out += e >= 0 ? '+' : '-';
        out += std::to_string(e >= 0 ? e : -e);
    }
    return out;
}

}  // namespace qp

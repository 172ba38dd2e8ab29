// Price texts by store type and their reading back. Decimal forms round an
// exact tie away from zero (12.125 -> "12.13"); every other value rounds to
// the nearest as printf does. Texts never exceed kPriceTextSize - 1 bytes.
#include "market/numtext.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr double kPow10[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6};

// "%.Nf" of a float with ties away from zero. A float times 10^N (N <= 6)
// is exact in a double, so a tie is seen exactly; it is then moved one step
// away from zero, where printf's correct rounding goes the same way.
void formatFixed(char* out, size_t size, float value, int decimals) {
    double exact = value;
    double scaled = std::fabs(exact) * kPow10[decimals];
    if (scaled - std::floor(scaled) == 0.5) exact = std::nextafter(exact, exact < 0 ? -INFINITY : INFINITY);
    std::snprintf(out, size, "%.*f", decimals, exact);
}

// Whole part and 32nds: the nearest number of 32nds of the four-decimal
// text, halves upward, the fraction reduced; a negative price is led by '-'.
void formatThirtySeconds(char* out, float value, unsigned maxLength) {
    char digits[kPriceTextSize];
    formatFixed(digits, sizeof digits, std::fabs(value), 4);
    char* point = std::strchr(digits, '.');
    if (!point) {  // infinity or not a number
        formatFixed(out, kPriceTextSize, value, 4);
        return;
    }
    *point = '\0';
    double whole = std::strtod(digits, nullptr);  // an integer, exact in a double
    int n = static_cast<int>(std::atoi(point + 1) * 0.0032 + 0.5);
    if (n >= 32) {
        whole += 1;
        n -= 32;
    }
    const char* sign = value < 0 ? "-" : "";
    if (n == 0) {
        std::snprintf(out, kPriceTextSize, "%s%.0f", whole != 0 ? sign : "", whole);
        return;
    }
    int denominator = 32;
    for (; n % 2 == 0; n /= 2) denominator /= 2;
    if (std::fabs(value) < 1)
        std::snprintf(out, kPriceTextSize, "%s%d/%d", sign, n, denominator);
    else
        std::snprintf(out, kPriceTextSize, "%s%.0f %d/%d", sign, whole, n, denominator);
    if (maxLength && std::strlen(out) > maxLength) {
        if (char* blank = std::strchr(out, ' ')) *blank = '\0';
    }
}

// Digits go into wide accumulators that stop growing long before they could
// overflow. Decimals stop after the 17th, where a double has no more to
// hold; their numerator and denominator stop together.
constexpr double kAccumulatorLimit = 1e300;
constexpr double kDecimalLimit = 1e17;

void addDigit(double& accumulator, char digit) {
    if (accumulator < kAccumulatorLimit) accumulator = accumulator * 10 + (digit - '0');
}

}  // namespace

char* dbl2str(float value, char storeType, char* destination, unsigned maxLength) {
    static char text[kPriceTextSize];
    switch (storeType) {
    case '4':
        formatFixed(text, sizeof text, value, 4);
        break;
    case '6':
        formatFixed(text, sizeof text, value, 6);
        break;
    case 'I':
        formatFixed(text, sizeof text, value, 0);
        break;
    case 'D':
        if (value < 0) {
            text[0] = '(';
            formatFixed(text + 1, sizeof text - 2, -value, 2);
            std::strcat(text, ")");
        } else {
            formatFixed(text, sizeof text, value, 2);
        }
        break;
    case 'F':
        formatThirtySeconds(text, value, maxLength);
        break;
    default:
        break;  // the previous text stays
    }
    if (maxLength && std::strlen(text) > maxLength) {
        char* point = std::strchr(text, '.');
        if (point) *point = '\0';
        if (std::strlen(text) > maxLength) text[maxLength] = '\0';
    }
    if (destination) std::strcpy(destination, text);
    return text;
}

double str2dbl(const char* text) {
    if (!text) return 0;
    const char* p = text;
    while (*p == ' ') ++p;
    bool negative = *p == '-' || *p == '(';
    if (negative) ++p;

    enum { kWhole, kDecimals, kNumerator, kDenominator } state = kWhole;
    double whole = 0, numerator = 0, denominator = 1;
    for (; *p; ++p) {
        bool digit = *p >= '0' && *p <= '9';
        switch (state) {
        case kWhole:
            if (digit) {
                addDigit(whole, *p);
            } else if (*p == '.') {
                state = kDecimals;
            } else if (*p == ' ') {
                state = kNumerator;
                denominator = 8;  // "12 3" counts eighths
            } else if (*p == '/') {
                numerator = whole;
                whole = denominator = 0;
                state = kDenominator;
            }
            break;
        case kDecimals:
            if (digit && denominator < kDecimalLimit) {
                numerator = numerator * 10 + (*p - '0');
                denominator *= 10;
            }
            break;
        case kNumerator:
            if (digit) {
                addDigit(numerator, *p);
            } else if (*p == '/') {
                denominator = 0;
                state = kDenominator;
            }
            break;
        case kDenominator:
            if (digit) addDigit(denominator, *p);
            break;
        }
    }
    if (denominator == 0) return 0;
    double value = numerator / denominator + whole;
    return negative ? -value : value;
}

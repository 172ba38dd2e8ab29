// The arithmetic built-ins: computed in double precision from their
// single-precision arguments, the standard library's functions where named.
#include "rules/internal/calls.h"
#include "rules/internal/routines.h"

#include <cmath>

namespace ll::rules {
namespace {

// The function is a template argument, so each instance is a separate plain function with the
// signature the built-in table needs. GiveNumber narrows the double result to single precision.
template <double (*F)(double)>
void Unary(Machine& m, const uint32_t* a) {
    GiveNumber(m, F(Number(a, 0)));
}

// Halves round away from zero: 2.5 gives floor(3.0) = 3 and -2.5 gives ceil(-3.0) = -3.
double Nearest(double x) { return x >= 0 ? std::floor(x + 0.5) : std::ceil(x - 0.5); }
double Ceil(double x) { return std::ceil(x); }
double FloorOf(double x) { return std::floor(x); }
double Exponential(double x) { return std::exp(x); }
double Natural(double x) { return std::log(x); }
double Common(double x) { return std::log10(x); }
double Absolute(double x) { return std::fabs(x); }
double Root(double x) { return std::sqrt(x); }

}  // namespace

// A comparison with NaN is false, so a NaN on either side makes this return the first argument;
// Min behaves the same way.
void Max(Machine& m, const uint32_t* a) {
    const double x = Number(a, 0), y = Number(a, 1);
    GiveNumber(m, x < y ? y : x);
}

void Min(Machine& m, const uint32_t* a) {
    const double x = Number(a, 0), y = Number(a, 1);
    GiveNumber(m, x > y ? y : x);
}

void Power(Machine& m, const uint32_t* a) {
    // Without the casts, two float arguments would select the single-precision overload of pow.
    GiveNumber(m, std::pow(static_cast<double>(Number(a, 0)), static_cast<double>(Number(a, 1))));
}

void Round(Machine& m, const uint32_t* a) { Unary<Nearest>(m, a); }
void Ceiling(Machine& m, const uint32_t* a) { Unary<Ceil>(m, a); }
void Floor(Machine& m, const uint32_t* a) { Unary<FloorOf>(m, a); }
void Exp(Machine& m, const uint32_t* a) { Unary<Exponential>(m, a); }
void Ln(Machine& m, const uint32_t* a) { Unary<Natural>(m, a); }
void Log10(Machine& m, const uint32_t* a) { Unary<Common>(m, a); }
void Abs(Machine& m, const uint32_t* a) { Unary<Absolute>(m, a); }
void Sqrt(Machine& m, const uint32_t* a) { Unary<Root>(m, a); }

}  // namespace ll::rules

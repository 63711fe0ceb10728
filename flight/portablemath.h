// SPDX-License-Identifier: GPL-3.0-or-later
// Sine, cosine, tangent and exponential that give the same bits on every system.
//
// The C libraries do not agree in the last bit: glibc's and MinGW-w64's cos differ for
// about 1 argument in 700 (by up to 5 units in the last place), their tan for 1 in 30. One launch
// velocity a bit apart moves the whole trajectory, and a search that stops when a height passes the
// target may then stop a step earlier or later. These functions use nothing but IEEE double
// additions, multiplications and divisions (no fused multiply-add, see CMakeLists.txt), so every
// system computes the same result.
//
// Each result is the argument's exact value rounded to nearest, as far as a double-double
// evaluation (about 100 correct bits) can tell: it can differ from the correctly rounded
// value only where that lies within 2^-100 of half-way between two doubles.
#pragma once

namespace tarvenix::portable {

// Radians; every finite argument, however large, is reduced exactly. Infinities and NaN
// give NaN.
double sin(double x);
double cos(double x);
double tan(double x);

// +infinity above about 709.78, 0 below about -745.13; subnormal results are rounded once.
double exp(double x);

}  // namespace tarvenix::portable

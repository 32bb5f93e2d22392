// The downhill simplex (Nelder-Mead) minimiser the scaling layouts and the ordination dialog
// use to place nodes by minimising a stress function.
#pragma once

#include <cstdint>
#include <functional>

namespace gravlin {

class evector;
class smatrix;

// The function minimised: a value for a point (positions 1..n of the vector).
using amoebaobjective = std::function<long double(const evector&)>;

// Minimises funk from the start point x (n = x.n) and writes vertex 1 of the final simplex back
// into x. The simplex starts at x and x + step·eₖ (k = 1..n); every point is evaluated in
// Extended as computed and its vertex stored as Single. The search stops when the best and
// worst values are within 1e-4 of 0 in total, when ftol exceeds their relative difference, or
// once nfunk >= maxevals; it lets pending events run (checkstop) once per step. nfunk counts
// the evaluations after the n + 1 of the starting simplex (a shrink adds n). When the working
// storage cannot be had, or n < 1, x and nfunk are left unchanged and nothing else happens.
void amoeba(const amoebaobjective& funk, evector& x, long double step, long double ftol,
            int32_t maxevals, int32_t& nfunk);

// One trial move of the worst vertex ihi of the simplex p (values y, column sums psum) through
// the opposite face, scaled by fac: the point psum·(1 - fac)/n - p[ihi]·((1 - fac)/n - fac) is
// built in ptry (n cells) and evaluated, adding 1 to nfunk. When it is lower than y[ihi] it
// replaces vertex ihi and psum follows. Returns its value.
long double amotry(smatrix& p, evector& y, evector& psum, evector& ptry,
                   const amoebaobjective& funk, int32_t ihi, int32_t& nfunk, long double fac);

// Lets the application process its pending events (the message service's processevents). A
// call made while events are already being processed returns at once.
void checkstop();

}  // namespace gravlin

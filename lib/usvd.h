// Singular value decomposition of an older Single matrix, A = U·diag(w)·Vᵀ, by Householder
// bidiagonalisation and implicitly shifted QR sweeps (the Golub-Reinsch method).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace gravlin {

class evector;
class smatrix;

// Receives one line of progress text.
using linesink = std::function<void(const std::string&)>;

// Factors the m x n matrix a (m = a.nr, n = a.nc). On return a holds U (m x n), v holds V
// (not Vᵀ; v is sized n x n when it does not hold that many cells), w holds in 1..n the
// singular values in the order the sweeps leave them (not sorted), each below the tolerance
// set to 0, and rank the number kept. The tolerance is the largest value x 1e-7, capped at 0.1
// and raised to at least 1e-7. Cells are read and written as Single, all arithmetic is
// Extended. memo, when given, receives "SVD-0", the row number at every multiple of 100 during
// the reduction, "SVD-1", "SVD-2", "SVD-3" and "SVD-Exit".
// Returns 30 when a value does not converge within 30 sweeps: a and v then hold the partly
// reduced state and w and rank are untouched. Otherwise 0; when a holds no m x n cells or
// working storage cannot be had, nothing more is computed and errorcode is 1.
int16_t svd(smatrix& a, smatrix& v, evector& w, int16_t& rank, const linesink& memo = {});

}  // namespace gravlin

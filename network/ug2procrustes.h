// Orthogonal Procrustes rotation of one configuration onto another, without centring or
// scaling (reflections allowed), on the older Single matrices.
#pragma once

namespace gravlin {

class smatrix;

// p := x T, where T (x.nc x target.nc) is the sum over the positive singular values w[h] of
// C = x' target = U W V' of U[., h] V[., h]'. Sums are Extended over ascending index, cells
// Single. fit := 1 - sum (p - target)^2 / sum (x - target)^2, only when x and target have the
// same size and the denominator is positive; otherwise fit is left as passed. When the
// decomposition fails, p := x. p may not be x or target. Cost O(n k m + k^3).
void procrustesfit(smatrix& p, const smatrix& target, const smatrix& x, double& fit);

// The same rotation without the fit.
void procrustes(smatrix& p, const smatrix& target, const smatrix& x);

}  // namespace gravlin

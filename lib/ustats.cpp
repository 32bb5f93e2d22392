/*
 * Implements three single-pass accumulators for a univariate, a bivariate and a reduced univariate
 * case. Each present case updates the running mean with Welford's step: the mean moves by dx / n,
 * and (x − new mean)·dx is added to the centred sum. The weighted forms scale dx by the weight and
 * divide by the running weight sum instead. Values of 1E37 or more are missing; they are only
 * counted. calc turns the sums into results, and the reporting methods of tunivariate and
 * tbivariate run it themselves while needsreset is set.
 */
#include "lib/ustats.h"

#include <cmath>

#include "lib/ucommon.h"

namespace gravlin {

namespace {

// Results that cannot be computed are set to this value, which ismissing itself treats as missing.
constexpr long double missingvalue = 1E38L;

bool ismissing(long double x) {
    return x >= 1E37L;
}

// Whether x has an integer part that a 64-bit integer holds; larger values are never tested
// for wholeness or counted against a reference.
bool fitsint64(long double x) {
    return x < 0x1p63L && x > -0x1p63L - 1;
}

}  // namespace

// ---- tunivariate ----

void tunivariate::clear() {
    f_ = fields{};
    f_.min = missingvalue;
    // max starts at -1E37 and min at the missing value, so the first case replaces both unless it
    // lies below -1E37.
    f_.max = -1E37L;
    f_.whole = true;
    f_.binary = true;
    f_.needsreset = true;
}

bool tunivariate::addextremesandflags(long double x) {
    f_.ssq += x * x;
    f_.tot += x;
    if (x > f_.max) f_.max = x;
    if (x < f_.min) f_.min = x;
    if (x != 0 && x != 1) f_.binary = false;
    if (x < 0) ++f_.numnegs;
    // A value outside the int64 range still updates the sums and extremes, but the wholeness test
    // is skipped and addcase does no reference counting for it.
    if (!fitsint64(x)) return false;
    if (x != std::trunc(x)) f_.whole = false;
    return true;
}

void tunivariate::addcase(long double x, long double ref) {
    if (ismissing(x)) {
        ++f_.nmiss;
        return;
    }
    f_.n += 1;
    f_.sumwt += 1;
    f_.dx = x - f_.mean;
    f_.mean += f_.dx / f_.n;
    // E.g. cases 2 then 4: the first gives mean 2 and adds 0; the second has dx 2, moves the mean
    // to 3 and adds (4 − 3)·2 = 2, so calc later reports variance 2 / 2 = 1.
    f_.mcssq += (x - f_.mean) * f_.dx;
    if (!addextremesandflags(x)) return;
    // The older build's accumulator takes no reference value.
    if (olderbuild || ismissing(ref)) return;
    if (x >= ref) ++f_.ge;
    if (x <= ref) ++f_.le;
}

void tunivariate::addcasewt(long double x, long double wt) {
    if (ismissing(x) || wt < 0) {
        ++f_.nmiss;
        return;
    }
    f_.n += 1;
    f_.sumwt += wt;
    // E.g. 2 with weight 1, then 4 with weight 3: the second case has dx 3·2 = 6 and sumwt 4, so
    // the mean becomes 2 + 6/4 = 3.5 and mcssq gains (4 − 3.5)·6 = 3, giving variance 3 / 4 =
    // 0.75.
    f_.dx = wt * (x - f_.mean);
    // Zero weights so far leave no mean to move (and nothing to divide by).
    if (f_.sumwt != 0) {
        f_.mean += f_.dx / f_.sumwt;
        f_.mcssq += (x - f_.mean) * f_.dx;
    }
    // The result is ignored here, since a weighted case does no reference counting.
    addextremesandflags(x);
}

void tunivariate::calc() {
    f_.needsreset = false;
    // nrm is computed before the empty check, which then overwrites it with the missing value.
    f_.nrm = std::sqrt(f_.ssq);
    if (f_.n == 0) {
        for (long double* result : {&f_.sd, &f_.variance, &f_.mean, &f_.nrm, &f_.tot, &f_.ssq,
                                    &f_.mcssq, &f_.max, &f_.min, &f_.estsd, &f_.estvar})
            *result = missingvalue;
        return;
    }
    // Cases that carried only zero weights leave every result as it was.
    if (f_.sumwt <= 0) return;
    f_.ple = f_.le / f_.sumwt;
    f_.pge = f_.ge / f_.sumwt;
    f_.variance = f_.mcssq / f_.sumwt;
    if (f_.variance > 0) f_.sd = std::sqrt(f_.variance);
    if (f_.n > 1) {
        // The divisor (n − 1)·sumwt / n reduces to n − 1 when every weight is 1; in the weighted
        // example above it is 1·4/2 = 2, so estvar is 1.5.
        f_.estvar = f_.mcssq / ((f_.n - 1) * f_.sumwt / f_.n);
        f_.estsd = std::sqrt(f_.estvar);
    }
}

tstatsrec tunivariate::asTstatsRec() {
    if (f_.needsreset) calc();
    tstatsrec r;
    r.min = f_.min;
    r.max = f_.max;
    r.ssq = f_.ssq;
    r.mcssq = f_.mcssq;
    r.tot = f_.tot;
    r.nrm = f_.nrm;
    r.sd = f_.sd;
    r.variance = f_.variance;
    r.mean = f_.mean;
    r.n = f_.n;
    r.estsd = f_.estsd;
    r.estvar = f_.estvar;
    r.sumwt = f_.sumwt;
    r.numnegs = f_.numnegs;
    r.numpos = f_.numpos;
    r.nmiss = f_.nmiss;
    r.whole = f_.whole;
    r.binary = f_.binary;
    return r;
}

tstatsarray tunivariate::asArray() {
    if (f_.needsreset) calc();
    return {0,
            f_.min,
            f_.mean,
            f_.max,
            f_.tot,
            f_.sd,
            f_.variance,
            f_.ssq,
            f_.mcssq,
            f_.nrm,
            f_.n,
            static_cast<long double>(f_.nmiss),
            f_.estsd,
            f_.estvar,
            f_.binary ? 1.0L : 0.0L,
            static_cast<long double>(f_.numnegs),
            f_.whole ? 1.0L : 0.0L,
            f_.sumwt,
            static_cast<long double>(f_.numpos)};
}

// ---- tbivariate ----

void tbivariate::clear() {
    f_ = fields{};
    f_.needsreset = true;
}

void tbivariate::addunweightedsums(long double x, long double y) {
    f_.ssqx += x * x;
    f_.ssqy += y * y;
    f_.euc += (x - y) * (x - y);
    f_.sxy += x * y;
    f_.absdiff += std::fabs(x - y);
    f_.sumx += x;
    f_.sumy += y;
    if (y > 0) {
        // Only a positive y contributes to chisq, which avoids dividing by zero.
        f_.chisq += (x - y) * (x - y) / y;
        // The terms x·ln(x / y) add up to half of G², and calc doubles the sum.
        if (x > 0) f_.gsq += x * std::log(x / y);
    }
}

void tbivariate::addoverlap(long double x, long double y, long double wt) {
    f_.minsum += wt * (x < y ? x : y);
    f_.maxsum += wt * (x > y ? x : y);
    if (x > 0 && y > 0) f_.intersection += wt;
    if (x > 0 || y > 0) {
        f_.union_ += wt;
        if (x > 0) f_.nperceived += wt;
        if (y > 0) f_.ntrue += wt;
    }
}

void tbivariate::addcase(long double x, long double y) {
    if (ismissing(x) || ismissing(y)) {
        ++f_.nummiss;
        return;
    }
    f_.n += 1;
    f_.wtsum += 1;
    f_.dx = x - f_.mx;
    f_.mx += f_.dx / f_.n;
    f_.vx += f_.dx * (x - f_.mx);
    f_.dy = y - f_.my;
    f_.my += f_.dy / f_.n;
    f_.vy += f_.dy * (y - f_.my);
    // The co-moment uses the old-mean difference dx together with y's new mean, the bivariate form
    // of the Welford step.
    f_.cov += (y - f_.my) * f_.dx;
    addunweightedsums(x, y);
    addoverlap(x, y, 1);
}

void tbivariate::addcasewt(long double x, long double y, long double wt) {
    if (ismissing(x) || ismissing(y) || wt < 0) {
        ++f_.nummiss;
        return;
    }
    f_.n += 1;
    f_.wtsum += wt;
    f_.dx = wt * (x - f_.mx);
    f_.dy = wt * (y - f_.my);
    // Zero weights so far leave no means to move (and nothing to divide by).
    if (f_.wtsum != 0) {
        f_.mx += f_.dx / f_.wtsum;
        f_.vx += f_.dx * (x - f_.mx);
        f_.my += f_.dy / f_.wtsum;
        f_.vy += f_.dy * (y - f_.my);
        f_.cov += (y - f_.my) * f_.dx;
    }
    addunweightedsums(x, y);
    addoverlap(x, y, wt);
}

void tbivariate::dividebywtsum() {
    if (f_.wtsum == 0) return;  // only zero weights were added
    f_.cov /= f_.wtsum;
    f_.vx /= f_.wtsum;
    f_.vy /= f_.wtsum;
    f_.absdiff /= f_.wtsum;
}

void tbivariate::ratios() {
    // Sums whose magnitude is 1e-4 or less give a missing ratio rather than dividing by a value
    // near zero.
    f_.jaccard = std::fabs(f_.union_) > 1e-4L ? f_.intersection / f_.union_ : missingvalue;
    f_.minmax = std::fabs(f_.maxsum) > 1e-4L ? f_.minsum / f_.maxsum : missingvalue;
    f_.precision = f_.nperceived > 0 ? f_.intersection / f_.nperceived : missingvalue;
    f_.recall = f_.ntrue > 0 ? f_.intersection / f_.ntrue : missingvalue;
    f_.wtdprecision = f_.sumx > 0 ? f_.minsum / f_.sumx : missingvalue;
    f_.wtdrecall = f_.sumy > 0 ? f_.minsum / f_.sumy : missingvalue;
}

void tbivariate::calc() {
    f_.needsreset = false;
    // gsq is doubled and euc rooted before the empty check; with no cases euc is then replaced by
    // the missing value.
    f_.gsq = 2 * f_.gsq;
    f_.euc = std::sqrt(f_.euc);
    if (f_.n < 1) {
        f_.corr = missingvalue;
        f_.euc = missingvalue;
        return;
    }
    dividebywtsum();
    if (f_.vx > 0) f_.sx = std::sqrt(f_.vx);
    if (f_.vy > 0) f_.sy = std::sqrt(f_.vy);
    ratios();
    const long double ssqsum = f_.ssqx + f_.ssqy;
    // 2Σxy / (Σx² + Σy²) is 1 when x equals y in every case; e.g. x = (1, 2) and y = (1, 2) give
    // 2·5 / 10 = 1.
    f_.identity = ssqsum < 1e-7L ? missingvalue : 2 * f_.sxy / ssqsum;
    // cov and both variances have been divided by the same wtsum, so the ratio is the correlation;
    // near-zero variances give missing.
    f_.corr = (f_.vx < 1e-7L || f_.vy < 1e-7L) ? missingvalue : f_.cov / (f_.sx * f_.sy);
}

bistatsrec tbivariate::asRec() {
    if (f_.needsreset) calc();
    return {f_.cov, f_.corr};
}

// ---- uestimator ----

void uestimator::clear() {
    min = missingvalue;
    max = -1E37L;
    ssq = mcssq = tot = nrm = dx = stddev = variance = mean = n = estsd = estvar = 0;
    nmiss = 0;
    binary = true;
}

void uestimator::addcase(long double x) {
    if (ismissing(x)) {
        ++nmiss;
        return;
    }
    n += 1;
    ssq += x * x;
    tot += x;
    dx = x - mean;
    mean += dx / n;
    mcssq += (x - mean) * dx;
    if (x > max) max = x;
    if (x < min) min = x;
    if (x != 0 && x != 1) binary = false;
}

void uestimator::calc() {
    nrm = std::sqrt(ssq);
    if (n == 0) {
        for (long double* result :
             {&stddev, &variance, &mean, &nrm, &tot, &ssq, &mcssq, &max, &min, &estsd, &estvar})
            *result = missingvalue;
        return;
    }
    // variance divides by n, while estvar further down divides by n − 1.
    variance = mcssq / n;
    if (variance > 0) stddev = std::sqrt(variance);
    if (n > 2) {
        estvar = mcssq / (n - 1);
        estsd = std::sqrt(estvar);
    }
}

}  // namespace gravlin

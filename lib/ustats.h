// Single-pass accumulators of descriptive statistics. Cases are added one at a time (a value of
// 1E37 or more is missing); the running mean and centred sums follow the Welford recurrence, so
// no second pass over the data is needed, and a final calc turns the sums into results.
#pragma once

#include <array>
#include <cstdint>

namespace gravlin {

// Every univariate statistic at once, as tunivariate reports it.
struct tstatsrec {
    long double min = 0, max = 0, ssq = 0, mcssq = 0, tot = 0, nrm = 0, sd = 0, variance = 0,
                mean = 0, n = 0, estsd = 0, estvar = 0, sumwt = 0, pge = 0, ple = 0;
    int32_t numnegs = 0, numpos = 0, nmiss = 0, ge = 0, le = 0;
    bool whole = false, binary = false;
};

// The univariate statistics as one array; see tunivariate::asArray for the order.
using tstatsarray = std::array<long double, 19>;

// Covariance and correlation of a pair of variables.
struct bistatsrec {
    long double cov = 0, corr = 0;
};

// Univariate accumulator: sums, extremes, moments, and counts at or above and at or below a
// reference value.
class tunivariate {
public:
    tunivariate() { clear(); }

    // Every sum, count and result 0; min 1E38, max -1E37; whole and binary true; needsreset set.
    void clear();
    // Adds x; a missing x only counts in nmiss. When ref is present (below 1E37), x counts in ge
    // when x >= ref and in le when x <= ref. The older build counts nothing against ref.
    void addcase(long double x, long double ref = 1E38L);
    // Adds x with weight wt: the mean and centred sum are weighted, the plain sums are not.
    // A missing x or a negative weight only counts in nmiss. No reference counting.
    void addcasewt(long double x, long double wt);
    // Turns the sums into results and clears needsreset. With no cases every result is 1E38.
    void calc();
    // Every statistic (pge, ple, ge, le left 0); runs calc first while needsreset is set.
    tstatsrec asTstatsRec();
    // Element 0 is 0, then min, mean, max, tot, sd, variance, ssq, mcssq, nrm, n, nmiss, estsd,
    // estvar, binary, numnegs, whole, sumwt, numpos; runs calc first while needsreset is set.
    tstatsarray asArray();

    long double sum() const { return f_.tot; }
    void setsum(long double value) { f_.tot = value; }
    long double avg() const { return f_.mean; }
    long double average() const { return f_.mean; }
    long double stddev() const { return f_.sd; }

    long double dx() const { return f_.dx; }
    long double min() const { return f_.min; }
    long double max() const { return f_.max; }
    long double ssq() const { return f_.ssq; }
    long double mcssq() const { return f_.mcssq; }
    long double tot() const { return f_.tot; }
    long double nrm() const { return f_.nrm; }
    long double sd() const { return f_.sd; }
    long double variance() const { return f_.variance; }
    long double mean() const { return f_.mean; }
    long double n() const { return f_.n; }
    long double estsd() const { return f_.estsd; }
    long double estvar() const { return f_.estvar; }
    long double sumwt() const { return f_.sumwt; }
    long double pge() const { return f_.pge; }
    long double ple() const { return f_.ple; }
    int32_t numnegs() const { return f_.numnegs; }
    // Reported but never counted into.
    int32_t numpos() const { return f_.numpos; }
    int32_t nmiss() const { return f_.nmiss; }
    int32_t ge() const { return f_.ge; }
    int32_t le() const { return f_.le; }
    bool whole() const { return f_.whole; }
    bool binary() const { return f_.binary; }
    // Set only by clear: adding cases after a calc leaves it clear.
    bool needsreset() const { return f_.needsreset; }

private:
    struct fields {
        long double dx, min, max, ssq, mcssq, tot, nrm, sd, variance, mean, n, estsd, estvar, sumwt,
            pge, ple;
        int32_t numnegs, numpos, nmiss, ge, le;
        bool whole, binary, needsreset;
    };
    // The extremes, sums, flags and negative count shared by both ways of adding a case;
    // returns false when x is beyond the 64-bit integer range, which ends the case there.
    bool addextremesandflags(long double x);

    fields f_{};
};

// Bivariate accumulator: covariance and correlation, distances, and overlap measures of two
// variables (precision and recall read x as perceived and y as true).
class tbivariate {
public:
    tbivariate() { clear(); }

    // Every field 0, needsreset set.
    void clear();
    // Adds the pair (x, y); when either is missing only nummiss counts.
    void addcase(long double x, long double y);
    // Adds the pair with weight wt (missing also when wt is negative): means, variances, the
    // co-moment, minsum, maxsum and the four counts are weighted, the other sums are not.
    void addcasewt(long double x, long double y, long double wt);
    // Turns the sums into results in place, so call it once after the last case: a second call
    // doubles gsq again and takes the root of euc again.
    void calc();
    // cov and corr; runs calc first while needsreset is set.
    bistatsrec asRec();

    long double dx() const { return f_.dx; }
    long double dy() const { return f_.dy; }
    long double sx() const { return f_.sx; }
    long double sy() const { return f_.sy; }
    long double sxy() const { return f_.sxy; }
    long double vx() const { return f_.vx; }
    long double vy() const { return f_.vy; }
    long double mx() const { return f_.mx; }
    long double my() const { return f_.my; }
    long double n() const { return f_.n; }
    long double cov() const { return f_.cov; }
    long double corr() const { return f_.corr; }
    long double gsq() const { return f_.gsq; }
    long double chisq() const { return f_.chisq; }
    long double euc() const { return f_.euc; }
    long double jaccard() const { return f_.jaccard; }
    long double minmax() const { return f_.minmax; }
    long double identity() const { return f_.identity; }
    long double ssqx() const { return f_.ssqx; }
    long double ssqy() const { return f_.ssqy; }
    long double absdiff() const { return f_.absdiff; }
    long double sumx() const { return f_.sumx; }
    long double sumy() const { return f_.sumy; }
    long double wtsum() const { return f_.wtsum; }
    long double precision() const { return f_.precision; }
    long double recall() const { return f_.recall; }
    long double intersection() const { return f_.intersection; }
    long double union_() const { return f_.union_; }
    long double maxsum() const { return f_.maxsum; }
    long double minsum() const { return f_.minsum; }
    long double nperceived() const { return f_.nperceived; }
    long double ntrue() const { return f_.ntrue; }
    long double wtdprecision() const { return f_.wtdprecision; }
    long double wtdrecall() const { return f_.wtdrecall; }
    int32_t nummiss() const { return f_.nummiss; }
    bool needsreset() const { return f_.needsreset; }

private:
    struct fields {
        long double dx, dy, sx, sy, sxy, vx, vy, mx, my, n, cov, corr, gsq, chisq, euc, jaccard,
            minmax, identity, ssqx, ssqy, absdiff, sumx, sumy, wtsum, precision, recall,
            intersection, union_, maxsum, minsum, nperceived, ntrue, wtdprecision, wtdrecall;
        int32_t nummiss;
        bool needsreset;
    };
    // The sums that no weight touches.
    void addunweightedsums(long double x, long double y);
    // The overlap counts and minsum/maxsum, each increased by wt.
    void addoverlap(long double x, long double y, long double wt);
    void dividebywtsum();
    void ratios();

    fields f_{};
};

// A smaller univariate accumulator, with estvar and estsd only from three cases on.
class uestimator {
public:
    uestimator() { clear(); }

    // Sums, counts and results 0; min 1E38, max -1E37, binary true.
    void clear();
    // Adds x as tunivariate::addcase does, without reference counts; a missing x counts in
    // nmiss.
    void addcase(long double x);
    // With no cases every result is 1E38; variance and stddev divide by n; estvar and estsd
    // (dividing by n - 1) are computed only when n > 2.
    void calc();

    long double min = 0, max = 0, ssq = 0, mcssq = 0, tot = 0, nrm = 0, dx = 0, stddev = 0,
                variance = 0, mean = 0, n = 0, estsd = 0, estvar = 0;
    int32_t nmiss = 0;
    bool binary = true;
};

}  // namespace gravlin

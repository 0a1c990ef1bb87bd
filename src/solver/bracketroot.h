// The root of a function inside a bracket whose ends have opposite signs:
// Brent's method with a bisection whenever the bracket stops halving, so that
// it always converges within a known number of evaluations, and the test that
// tells a root from a jump of the function across the bracket.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>

namespace kerno {

/** \brief Limits of a bracket refinement. */
struct BracketOptions {
    /** The bracket has converged when it is no wider than relTol * min(|lo|, |hi|) + absTol. */
    double relTol = 1e-5;
    double absTol = 0.0;
    /** Evaluations of the function for the refinement (the two ends are
     *  given), at most 120; the root-or-jump test may take one more. With
     *  120 any bracket whose ends have one sign (both below 0, or both
     *  above) converges. */
    int maxEvaluations = 120;
    /** |f| up to which a value cannot be told from 0 (the resolution of f): a
     *  converged bracket whose two ends lie within it holds a root. */
    double noise = 0.0;
};

enum class BracketOutcome {
    Root,        ///< the bracket closed on a zero of f
    Jump,        ///< the bracket closed on a point where f jumps across 0 without vanishing
    Unconverged, ///< the evaluations ran out (the bound was chosen too small for the bracket)
    Undefined,   ///< f was NaN at a trial point, or the ends did not have opposite signs
};

/** \brief Result of refineBracket: the outcome; x, the root (for a Root the
 *  secant's zero across the final bracket, otherwise the end of the final
 *  bracket with the smaller |f|); the final bracket (lo = hi = x where f was
 *  exactly 0); and the number of evaluations it took. */
struct BracketResult {
    BracketOutcome outcome = BracketOutcome::Undefined;
    double x = 0.0;
    double lo = 0.0, hi = 0.0;
    double flo = 0.0, fhi = 0.0;
    int evaluations = 0;
};

namespace bracket_detail {

inline bool sameSign(double a, double b) { return (a > 0.0 && b > 0.0) || (a < 0.0 && b < 0.0); }

/** The bisection point of [x, y]: the geometric mean when both ends have the
 *  same sign and differ by more than a factor 4, so that a bracket spanning
 *  many orders of magnitude narrows in relative terms as fast as a narrow one. */
inline double bisectionPoint(double x, double y)
{
    const double ax = std::fabs(x), ay = std::fabs(y);
    if (sameSign(x, y) && std::max(ax, ay) > 4.0 * std::min(ax, ay))
        return std::copysign(std::sqrt(ax) * std::sqrt(ay), x);
    return 0.5 * (x + y);
}

} // namespace bracket_detail

/** \brief Refines the bracket [a, b] with fa = f(a) and fb = f(b) of opposite
 *  signs to a width of opts.relTol * min(|lo|, |hi|) + opts.absTol.
 *
 * Steps of inverse quadratic interpolation or of the secant (Brent's method)
 * are taken while they stay inside the bracket; whenever three evaluations have
 * not left the bracket inside one half of where it stood, the next step
 * bisects. So every four evaluations do at least the work of one bisection,
 * whatever f does between its values: a jump of its size only (a positive
 * factor) slows the interpolation, never the convergence.
 *
 * A converged bracket holds a Root when f shrinks with the bracket: the slope
 * across the final bracket, (|f(lo)| + |f(hi)|) / (hi - lo), is no more than a
 * few times the slope |f(p)| / |p - x| from the nearest earlier point p some
 * widths further out (one more evaluation supplies such a point when the
 * refinement left none near), or both ends lie within opts.noise of 0. Where f
 * jumps from one sign to the other (a step or a pole) the ends keep their size
 * while the bracket shrinks: the bracket is then closed a million times
 * further, within the same evaluations, and the outcome is Jump unless f
 * shrinks there (a root too steep for the tolerance). The outcome never
 * depends on the evaluations running out, except that a jump is reported as
 * one when they run out during that second look.
 *
 * At most opts.maxEvaluations + 1 evaluations of f. */
template <typename Fn>
BracketResult refineBracket(Fn&& f, double a, double fa, double b, double fb, const BracketOptions& opts = {})
{
    using bracket_detail::bisectionPoint;
    using bracket_detail::sameSign;
    constexpr int kCapacity = 124;
    constexpr double kEps = std::numeric_limits<double>::epsilon();
    // The root-or-jump test: the slope from points kFar to kNear widths out,
    // and how much steeper the final bracket may be.
    constexpr double kFar = 16.0;
    constexpr double kNear = 1024.0;
    constexpr double kProbe = 32.0;
    constexpr double kSteeper = 8.0;
    constexpr double kCloser = 1e-6; // tolerance of the second look at a jump

    BracketResult res;
    if (std::isnan(a) || std::isnan(b) || std::isnan(fa) || std::isnan(fb) || fa == 0.0 || fb == 0.0
        || sameSign(fa, fb)) {
        res.outcome = BracketOutcome::Undefined;
        return res;
    }
    const int maxEval = std::clamp(opts.maxEvaluations, 0, kCapacity - 4);
    std::array<double, kCapacity> px{}, pf{};
    int np = 0;
    const auto record = [&](double x, double fx) {
        px[std::size_t(np)] = x;
        pf[std::size_t(np)] = fx;
        ++np;
    };
    record(a, fa);
    record(b, fb);
    const double firstLo = std::min(a, b), firstHi = std::max(a, b);

    // b: the best estimate; c: the end of opposite sign; a: the previous b.
    double c = a, fc = fa;
    double d = b - a, e = d;
    double markMid = bisectionPoint(a, b); // bisection point of the bracket when it last halved
    int sinceHalving = 0;
    int evals = 0;
    bool probed = false;
    const auto finish = [&](BracketOutcome outcome) {
        res.outcome = outcome;
        res.x = b;
        res.lo = std::min(b, c);
        res.hi = std::max(b, c);
        res.flo = (res.lo == b) ? fb : fc;
        res.fhi = (res.lo == b) ? fc : fb;
        if (fb == 0.0) {
            res.lo = res.hi = b;
            res.flo = res.fhi = 0.0;
        } else if (outcome == BracketOutcome::Root) {
            // the secant across the final bracket: the root to well within its width
            const double x = b - fb * (c - b) / (fc - fb);
            if (std::isfinite(x))
                res.x = std::clamp(x, res.lo, res.hi);
        }
        res.evaluations = evals;
        return res;
    };

    // Closes the bracket to the tolerance; false when f became NaN or the
    // evaluations ran out (limited says which).
    bool limited = false;
    const auto converge = [&](double relTol, double absTol) {
        for (;;) {
            if (sameSign(fb, fc)) {
                c = a;
                fc = fa;
                d = e = b - a;
            }
            if (std::fabs(fc) < std::fabs(fb)) {
                a = b;
                b = c;
                c = a;
                fa = fb;
                fb = fc;
                fc = fa;
            }
            const double lo = std::min(b, c), hi = std::max(b, c);
            if (!(lo < markMid && markMid < hi)) {
                markMid = bisectionPoint(lo, hi);
                sinceHalving = 0;
            }
            const double allowed = relTol * std::min(std::fabs(b), std::fabs(c)) + absTol;
            const double tol1 = std::max(0.5 * allowed, 2.0 * kEps * std::fabs(b));
            const double xm = 0.5 * (c - b);
            const double mid = bisectionPoint(b, c);
            // converged, or no double left between the ends
            if (fb == 0.0 || hi - lo <= allowed || mid == b || mid == c)
                return true;
            if (evals >= maxEval) {
                limited = true;
                return false;
            }

            bool bisect = sinceHalving >= 3 || std::fabs(e) < tol1 || std::fabs(fa) <= std::fabs(fb);
            if (!bisect) {
                double p = 0.0, q = 0.0;
                const double sab = fb / fa;
                if (a == c) {
                    p = 2.0 * xm * sab; // secant
                    q = 1.0 - sab;
                } else {
                    const double qa = fa / fc, r = fb / fc; // inverse quadratic interpolation
                    p = sab * (2.0 * xm * qa * (qa - r) - (b - a) * (r - 1.0));
                    q = (qa - 1.0) * (r - 1.0) * (sab - 1.0);
                }
                if (p > 0.0)
                    q = -q;
                else
                    p = -p;
                const double ePrev = e;
                e = d;
                // inside the bracket and shrinking faster than bisection would
                if (std::isfinite(p / q) && 2.0 * p < 3.0 * xm * q - std::fabs(tol1 * q)
                    && p < std::fabs(0.5 * ePrev * q))
                    d = p / q;
                else
                    bisect = true;
            }
            if (bisect) {
                d = mid - b;
                e = d;
            }
            a = b;
            fa = fb;
            // Never closer to the last point than the tolerance: next to a root
            // the following point then lands on its other side.
            double next = b + ((std::fabs(d) > tol1) ? d : std::copysign(tol1, xm));
            if (!(lo < next && next < hi))
                next = mid;
            b = next;
            fb = f(b);
            ++evals;
            ++sinceHalving;
            if (std::isnan(fb))
                return false;
            record(b, fb);
        }
    };

    // The slope of f from the nearest point on either side that lies a few
    // widths out: for a root it is that of the final bracket.
    struct Slope {
        double slope = 0.0;
        double nearest = -1.0; ///< distance of the nearer point, -1 without any
    };
    const auto nearestSlope = [&](double w) {
        double dist[2] = {-1.0, -1.0}, fp[2] = {0.0, 0.0};
        for (int i = 0; i < np; ++i) {
            const double di = std::fabs(px[std::size_t(i)] - b);
            const int side = px[std::size_t(i)] < b ? 0 : 1;
            if (di >= kFar * w && (dist[side] < 0.0 || di < dist[side])) {
                dist[side] = di;
                fp[side] = pf[std::size_t(i)];
            }
        }
        Slope sl;
        for (int side = 0; side < 2; ++side) {
            if (dist[side] < 0.0)
                continue;
            sl.slope = std::max(sl.slope, std::fabs(fp[side]) / dist[side]);
            sl.nearest = (sl.nearest < 0.0) ? dist[side] : std::min(sl.nearest, dist[side]);
        }
        return sl;
    };
    // Whether f shrinks with the converged bracket, as at a root.
    bool undefinedProbe = false;
    const auto shrinks = [&]() {
        if (fb == 0.0 || std::fabs(fb) + std::fabs(fc) <= 2.0 * opts.noise)
            return true;
        const double w = std::fabs(c - b);
        Slope sl = nearestSlope(w);
        if ((sl.nearest < 0.0 || sl.nearest > kNear * w) && !probed) {
            // nothing evaluated near enough: a probe on the roomier side of the first bracket
            const double up = firstHi - std::max(b, c), down = std::min(b, c) - firstLo;
            const double room = std::max(up, down);
            if (room >= kFar * w) {
                const double dist = std::min(kProbe * w, room);
                const double x = (up >= down) ? std::max(b, c) + dist : std::min(b, c) - dist;
                const double fx = f(x);
                ++evals;
                probed = true;
                if (std::isnan(fx)) {
                    undefinedProbe = true;
                    return false;
                }
                record(x, fx);
                sl = nearestSlope(w);
            }
        }
        // Without any point far enough the first bracket was already within a
        // few tolerances: f is taken at its word.
        return sl.nearest < 0.0 || std::fabs(fb) + std::fabs(fc) <= kSteeper * sl.slope * w;
    };

    if (!converge(opts.relTol, opts.absTol))
        return finish(limited ? BracketOutcome::Unconverged : BracketOutcome::Undefined);
    if (shrinks())
        return finish(BracketOutcome::Root);
    if (undefinedProbe)
        return finish(BracketOutcome::Undefined);
    // A root steeper than the tolerance can resolve looks like a step: closer
    // in, f shrinks after all. A jump stays a jump however close.
    if (!converge(opts.relTol * kCloser, opts.absTol * kCloser)) {
        if (!limited)
            return finish(BracketOutcome::Undefined);
        return finish(BracketOutcome::Jump);
    }
    const bool root = shrinks();
    if (undefinedProbe)
        return finish(BracketOutcome::Undefined);
    return finish(root ? BracketOutcome::Root : BracketOutcome::Jump);
}

} // namespace kerno

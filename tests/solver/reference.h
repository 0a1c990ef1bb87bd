// Reference solutions of the radial equation, independent of the solver:
// closed forms of the three textbook wells and a converged fine-grid
// integration with node counting for any other potential.
#pragma once

#include <cmath>
#include <functional>
#include <vector>

namespace reference {

constexpr double HbarC = 197.329;
constexpr double HbarC2 = 38938.734241;
constexpr double E2 = 1.4399372446;

/** hbar^2 / 2M with the integer masses of the model (938 protons, 940 neutrons). */
inline double hb2m(int kind) { return HbarC2 / 2.0 / (kind == 1 ? 938.0 : 940.0); }

/** Derivative of the spherical Bessel function j_l. */
inline double sphBesselDerivative(unsigned l, double x)
{
    if (l == 0)
        return -std::sph_bessel(1, x);
    return std::sph_bessel(l - 1, x) - (l + 1) / x * std::sph_bessel(l, x);
}

/** Logarithmic derivative d ln k_l(x) / dx of the modified spherical Bessel
 *  function k_l (the solution that decays as exp(-x) / x), from the closed
 *  forms k_0 ~ 1/x, k_1 ~ (1/x)(1 + 1/x) and the upward recurrence. */
inline double decayingLogDerivative(unsigned l, double x)
{
    std::vector<double> k(l + 2);
    k[0] = 1.0 / x;
    k[1] = (1.0 / x) * (1.0 + 1.0 / x);
    for (unsigned i = 1; i + 1 <= l; ++i)
        k[i + 1] = k[i - 1] + (2.0 * i + 1.0) / x * k[i];
    // with the factor exp(-x) restored: k_l' = -k_{l-1} - (l + 1)/x k_l, and k_0' = -k_1
    const double dk = (l == 0) ? -k[1] : -k[l - 1] - (l + 1) / x * k[l];
    return dk / k[l];
}

/** Roots of f on (lo, hi) found by sampling and bisection. */
inline std::vector<double> roots(const std::function<double(double)>& f, double lo, double hi, int samples)
{
    std::vector<double> out;
    double xPrev = lo + (hi - lo) / samples;
    double fPrev = f(xPrev);
    for (int i = 2; i < samples; ++i) {
        const double x = lo + (hi - lo) * i / samples;
        const double fx = f(x);
        if ((fx < 0) != (fPrev < 0)) {
            double a = xPrev, b = x, fa = fPrev;
            for (int it = 0; it < 100; ++it) {
                const double m = 0.5 * (a + b);
                const double fm = f(m);
                if ((fm < 0) == (fa < 0)) {
                    a = m;
                    fa = fm;
                } else {
                    b = m;
                }
            }
            out.push_back(0.5 * (a + b));
        }
        xPrev = x;
        fPrev = fx;
    }
    return out;
}

/** Infinite well of depth V0 and radius R: E = -V0 + hb2m (x_ln / R)^2 with
 *  x_ln the zeros of j_l, up to E < 0. */
inline std::vector<double> infiniteWell(unsigned l, double V0, double R, double hb)
{
    const double xMax = std::sqrt(V0 / hb) * R;
    std::vector<double> out;
    for (const double x : roots([l](double x) { return std::sph_bessel(l, x); }, 0.0, xMax, 3000))
        out.push_back(-V0 + hb * (x / R) * (x / R));
    return out;
}

/** Finite well: j_l(kr) inside matched to the decaying k_l(kappa r) outside,
 *  k j_l'(kR) / j_l(kR) = kappa k_l'(kappa R) / k_l(kappa R), written without
 *  poles as k j_l' - kappa (k_l'/k_l) j_l = 0. */
inline std::vector<double> finiteWell(unsigned l, double V0, double R, double hb)
{
    const auto f = [=](double E) {
        const double k = std::sqrt((E + V0) / hb);
        const double kappa = std::sqrt(-E / hb);
        return k * sphBesselDerivative(l, k * R) - kappa * decayingLogDerivative(l, kappa * R) * std::sph_bessel(l, k * R);
    };
    return roots(f, -V0, 0.0, 3000);
}

/** Harmonic oscillator V0 ((r/R)^2 - 1): E = hbar omega (2(n-1) + l + 3/2) - V0
 *  with hbar omega = hbar c sqrt(2 V0 / (M R^2)), up to E < 0. */
inline std::vector<double> oscillator(unsigned l, double V0, double R, double M)
{
    const double hw = HbarC * std::sqrt(2.0 * V0 / (M * R * R));
    std::vector<double> out;
    for (int n = 1;; ++n) {
        const double E = hw * (2.0 * (n - 1) + l + 1.5) - V0;
        if (E >= 0.0)
            break;
        out.push_back(E);
    }
    return out;
}

/** \brief Converged solution of u'' = (V(r) + hb l(l+1)/r^2 - E) u / hb for any
 *  potential: a fine Numerov grid in a large box, the eigenvalues located by
 *  counting the nodes of the regular solution (Sturm). */
struct NodeCounter {
    std::function<double(double)> V; ///< potential without the centrifugal term
    double hb = 20.7;
    int l = 0;
    double box = 60.0;
    double h = 0.004;

    /** Number of nodes of the regular solution at energy E (the number of
     *  eigenvalues below E). */
    int nodes(double E) const
    {
        if (table_.empty())
            tabulate();
        const int n = int(table_.size()) - 1;
        const double c = h * h / 12.0 / hb;
        // start on r^(l+1) where the centrifugal term is still mild for the step
        const int is = 1 + int(std::ceil(std::sqrt(l * (l + 1.0) / 1.2)));
        double u = 1.0;
        double w0 = (is - 1 == 0) ? 0.0 : std::pow(double(is - 1) / is, l + 1) * (1.0 - c * (table_[std::size_t(is - 1)] - E));
        double w1 = u * (1.0 - c * (table_[std::size_t(is)] - E));
        int count = 0;
        for (int i = is + 1; i <= n; ++i) {
            const double w2 = 12.0 * u - 10.0 * w1 - w0;
            const double u2 = w2 / (1.0 - c * (table_[std::size_t(i)] - E));
            if (u2 != 0.0 && (u2 < 0.0) != (u < 0.0))
                ++count;
            w0 = w1;
            w1 = w2;
            u = u2;
            if (std::fabs(u) > 1e100) {
                u *= 1e-100;
                w0 *= 1e-100;
                w1 *= 1e-100;
            }
        }
        return count;
    }

    /** Every eigenvalue between vmin and 0, in increasing order. */
    std::vector<double> levels(double vmin) const
    {
        std::vector<double> out;
        const int total = nodes(0.0);
        for (int k = 1; k <= total; ++k) {
            double lo = vmin, hi = 0.0;
            for (int it = 0; it < 40; ++it) {
                const double m = 0.5 * (lo + hi);
                if (nodes(m) >= k)
                    hi = m;
                else
                    lo = m;
            }
            out.push_back(0.5 * (lo + hi));
        }
        return out;
    }

private:
    void tabulate() const
    {
        const int n = int(box / h);
        table_.assign(std::size_t(n) + 1, 0.0);
        for (int i = 1; i <= n; ++i) {
            const double r = i * h;
            table_[std::size_t(i)] = V(r) + hb * l * (l + 1.0) / (r * r);
        }
    }
    mutable std::vector<double> table_;
};

/** Woods-Saxon central + uniformly charged sphere (protons) + spin-orbit
 *  2 Vso (1/r) df/dr times 2<l.s>, as a function of r. */
inline std::function<double(double)> woodsSaxon(double V0, double Vso, double R, double a, int Z, bool protons,
                                                 int l, double j)
{
    const double ls = j * (j + 1.0) - l * (l + 1.0) - 0.75;
    const double q = (Z - 1) * E2;
    return [=](double r) {
        const double ex = std::exp((r - R) / a);
        const double f = 1.0 / (1.0 + ex);
        const double dfdr = -ex / (a * (1.0 + ex) * (1.0 + ex));
        double v = -V0 * f + ls * 2.0 * Vso * dfdr / r;
        if (protons)
            v += (r <= R) ? q / (2.0 * R) * (3.0 - (r / R) * (r / R)) : q / r;
        return v;
    };
}

} // namespace reference

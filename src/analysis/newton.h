// A damped Newton method for small systems, with a finite-difference Jacobian or one the
// residual gives.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <utility>

namespace zaverin::analysis {

template <std::size_t N>
using Vec = std::array<double, N>;

template <std::size_t N>
struct NewtonResult {
    bool ok = false;
    Vec<N> x{};
    double norm = 0;
    int iterations = 0;
};

template <std::size_t N>
double MaxNorm(const Vec<N>& v) {
    double m = 0;
    for (double e : v) m = std::max(m, std::abs(e));
    return m;
}

// Solves A x = b in place by Gaussian elimination with partial pivoting; false when singular.
template <std::size_t N>
bool SolveLinear(std::array<Vec<N>, N> A, Vec<N>& b) {
    for (std::size_t c = 0; c < N; ++c) {
        std::size_t p = c;
        for (std::size_t r = c + 1; r < N; ++r) {
            if (std::abs(A[r][c]) > std::abs(A[p][c])) p = r;
        }
        if (!(std::abs(A[p][c]) > 1e-300)) return false;
        std::swap(A[p], A[c]);
        std::swap(b[p], b[c]);
        for (std::size_t r = c + 1; r < N; ++r) {
            const double f = A[r][c] / A[c][c];
            for (std::size_t k = c; k < N; ++k) A[r][k] -= f * A[c][k];
            b[r] -= f * b[c];
        }
    }
    for (std::size_t c = N; c-- > 0;) {
        double s = b[c];
        for (std::size_t k = c + 1; k < N; ++k) s -= A[c][k] * b[k];
        b[c] = s / A[c][c];
    }
    return true;
}

// residual(x, r) fills r and returns false where it cannot be evaluated. The step is halved
// until the residual's norm falls; the iteration stops at `tolerance` or after maxIterations.
template <std::size_t N, typename Residual>
NewtonResult<N> SolveNewton(Residual&& residual, Vec<N> x, double tolerance, int maxIterations) {
    NewtonResult<N> result;
    Vec<N> r{};
    if (!residual(x, r)) return result;
    double norm = MaxNorm(r);
    // A residual that is only piecewise smooth (a rectifier state that begins or ends within the
    // difference step) can make one Jacobian useless; the step is then tried with differences
    // taken backwards and wider before giving up.
    constexpr double kSteps[] = {1e-7, -1e-7, 1e-5, -1e-5};
    int variant = 0;
    for (int it = 0; it < maxIterations; ++it) {
        result.iterations = it;
        if (!std::isfinite(norm)) return result;
        if (norm < tolerance) {
            result.ok = true;
            result.x = x;
            result.norm = norm;
            return result;
        }
        std::array<Vec<N>, N> J{};
        bool jacobian = true;
        for (std::size_t c = 0; c < N && jacobian; ++c) {
            Vec<N> xp = x;
            const double h = kSteps[variant] * std::max(1.0, std::abs(x[c]));
            xp[c] += h;
            Vec<N> rp{};
            if (!residual(xp, rp)) {
                jacobian = false;
                break;
            }
            for (std::size_t k = 0; k < N; ++k) J[k][c] = (rp[k] - r[k]) / h;
        }
        Vec<N> step = r;
        bool improved = false;
        if (jacobian && SolveLinear<N>(J, step)) {
            double lambda = 1;
            for (int k = 0; k < 16; ++k, lambda *= 0.5) {
                Vec<N> xn = x;
                for (std::size_t c = 0; c < N; ++c) xn[c] -= lambda * step[c];
                Vec<N> rn{};
                if (!residual(xn, rn)) continue;
                const double nn = MaxNorm(rn);
                if (nn < (1 - 1e-4 * lambda) * norm) {
                    x = xn;
                    r = rn;
                    norm = nn;
                    improved = true;
                    break;
                }
            }
        }
        if (improved) {
            variant = 0;
            continue;
        }
        if (++variant < static_cast<int>(std::size(kSteps))) continue;
        // Stalled at round-off: accept what is already nearly converged.
        if (norm < 1e3 * tolerance) {
            result.ok = true;
            result.x = x;
            result.norm = norm;
        }
        return result;
    }
    result.iterations = maxIterations;
    if (norm < tolerance) {
        result.ok = true;
        result.x = x;
        result.norm = norm;
    }
    return result;
}

template <std::size_t N>
using Mat = std::array<Vec<N>, N>;

// The same with the Jacobian that residual(x, r, J) gives with r (J null: r alone). Where a step
// along it does not lower the residual (a change of the rectifier's state in between), the
// finite-difference iteration above carries on from the point reached, unless `fallBack` is
// false.
template <std::size_t N, typename Residual>
NewtonResult<N> SolveNewtonWithJacobian(Residual&& residual, Vec<N> x, double tolerance,
                                        int maxIterations, bool fallBack = true) {
    NewtonResult<N> result;
    Vec<N> r{};
    Mat<N> J{};
    if (!residual(x, r, &J)) return result;
    double norm = MaxNorm(r);
    int it = 0;
    for (; it < maxIterations && std::isfinite(norm); ++it) {
        if (norm < tolerance) {
            result.ok = true;
            result.x = x;
            result.norm = norm;
            result.iterations = it;
            return result;
        }
        Vec<N> step = r;
        if (!SolveLinear<N>(J, step)) break;
        bool improved = false;
        double lambda = 1;
        for (int k = 0; k < 8; ++k, lambda *= 0.5) {
            Vec<N> xn = x;
            for (std::size_t c = 0; c < N; ++c) xn[c] -= lambda * step[c];
            Vec<N> rn{};
            Mat<N> Jn{};
            if (!residual(xn, rn, &Jn)) continue;
            const double nn = MaxNorm(rn);
            if (nn < (1 - 1e-4 * lambda) * norm) {
                x = xn;
                r = rn;
                J = Jn;
                norm = nn;
                improved = true;
                break;
            }
        }
        if (!improved) break;
    }
    result.iterations = it;
    if (std::isfinite(norm) && norm < tolerance) {
        result.ok = true;
        result.x = x;
        result.norm = norm;
        return result;
    }
    if (!fallBack) return result;
    NewtonResult<N> rest =
        SolveNewton<N>([&](const Vec<N>& v, Vec<N>& out) { return residual(v, out, nullptr); }, x,
                       tolerance, std::min(std::max(maxIterations - it, 4), 6));
    rest.iterations += it;
    return rest;
}

}  // namespace zaverin::analysis

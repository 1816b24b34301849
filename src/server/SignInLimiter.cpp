/*
 * Keeps a fractional budget of attempts per key and refills it lazily from the time elapsed, with
 * no timer. Allows only asks and spends nothing, so the caller must report each failed attempt
 * through Failed. Both take the lock; Refilled and Forget expect it to be held already.
 */
#include "server/SignInLimiter.hpp"

#include <algorithm>
#include <cmath>

namespace tessivane::server {

namespace {

constexpr std::size_t kForgetAbove = 100000; // keys kept before full budgets are dropped

} // namespace

SignInLimiter::SignInLimiter(double burst, std::chrono::milliseconds refill)
    : m_burst(burst), m_refill(refill) {}

SignInLimiter::Budget& SignInLimiter::Refilled(const std::string& key, Clock::time_point now) {
    const auto [found, added] = m_budgets.try_emplace(key, Budget{m_burst, now});
    Budget& budget = found->second;
    if (!added) {
        // With a refill of 60 s, 30 s of waiting adds 0.5 of an attempt, and the sum is capped at
        // the burst.
        const double refills = std::chrono::duration<double, std::milli>(now - budget.at).count() /
                               static_cast<double>(m_refill.count());
        budget.left = std::min(m_burst, budget.left + refills);
        budget.at = now;
    }
    return budget;
}

void SignInLimiter::Forget(Clock::time_point now) {
    if (m_budgets.size() <= kForgetAbove) {
        return;
    }
    // A full budget equals the one a new key would get, so dropping it changes no answer.
    for (auto entry = m_budgets.begin(); entry != m_budgets.end();) {
        Refilled(entry->first, now);
        entry = entry->second.left >= m_burst ? m_budgets.erase(entry) : std::next(entry);
    }
}

bool SignInLimiter::Allows(const std::string& key, Clock::time_point now,
                           std::chrono::seconds& retryAfter) {
    const std::scoped_lock lock(m_lock);
    Forget(now);
    const Budget& budget = Refilled(key, now);
    if (budget.left >= 1.0) {
        return true;
    }
    // Rounded up so that the wait is never too short: 0.9 left with a 2 s refill needs 200 ms,
    // reported as 1 s.
    const double waitMs = (1.0 - budget.left) * static_cast<double>(m_refill.count());
    retryAfter = std::chrono::seconds(static_cast<long>(std::ceil(waitMs / 1000.0)));
    return false;
}

void SignInLimiter::Failed(const std::string& key, Clock::time_point now) {
    const std::scoped_lock lock(m_lock);
    Budget& budget = Refilled(key, now);
    // Several attempts may be allowed before the first one fails; the floor at zero keeps them
    // from running up a debt.
    budget.left = std::max(0.0, budget.left - 1.0);
}

} // namespace tessivane::server

#pragma once

// SignInLimiter: bounds the guesses at a password or a link code. Each key
// (an account name, a client address) has a budget of attempts that refills
// at a steady rate; a key out of budget is refused until it has refilled
// one attempt. Failed attempts spend the budget; a success spends nothing.
// The state is in memory, per server process.

#include <chrono>
#include <cstddef>
#include <map>
#include <mutex>
#include <string>

namespace tessivane::server {

class SignInLimiter {
public:
    using Clock = std::chrono::steady_clock;

    // `burst` attempts at once, then one every `refill`.
    SignInLimiter(double burst, std::chrono::milliseconds refill);

    // Whether an attempt under `key` may go ahead now; else how long to wait.
    bool Allows(const std::string& key, Clock::time_point now, std::chrono::seconds& retryAfter);
    void Failed(const std::string& key, Clock::time_point now);

private:
    struct Budget {
        double left = 0;
        Clock::time_point at;
    };
    Budget& Refilled(const std::string& key, Clock::time_point now);
    void Forget(Clock::time_point now);

    double m_burst;
    std::chrono::milliseconds m_refill;
    std::mutex m_lock;
    std::map<std::string, Budget> m_budgets;
};

} // namespace tessivane::server

/*
 * Names a new slot in two steps: the C library gives this machine's offset for the date, then the
 * UTC ticks and the local mark are packed into one signed number.
 */
#include "services/SavedGameName.hpp"

#include <ctime>

namespace tessivane {

namespace {

constexpr std::uint64_t kLocalMark = std::uint64_t{1} << 63;
constexpr std::int64_t kTicksCeiling = std::int64_t{1} << 62;

} // namespace

std::int64_t SavedGameName::LocalBinary(DateTime local, TimeSpan utcOffset) {
    std::int64_t ticks = local.Ticks() - utcOffset.Ticks();
    if (ticks < 0) {
        // A local time just after the start of year 1 can fall before it in UTC; adding 2^62 makes
        // the ticks positive again.
        ticks += kTicksCeiling;
    }
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(ticks) | kLocalMark);
}

TimeSpan SavedGameName::UtcOffsetAt(DateTime local) {
    std::tm fields{};
    fields.tm_year = local.Year() - 1900;
    fields.tm_mon = local.Month() - 1;
    fields.tm_mday = local.Day();
    fields.tm_hour = local.Hour();
    fields.tm_min = local.Minute();
    fields.tm_sec = local.Second();
    // A negative value leaves it to mktime to decide whether daylight saving applies.
    fields.tm_isdst = -1;
    if (std::mktime(&fields) == static_cast<std::time_t>(-1)) {
        return TimeSpan();
    }
    return TimeSpan::FromSeconds(static_cast<double>(fields.tm_gmtoff));
}

std::string SavedGameName::ForNewSlot(DateTime local) {
    return "save" + std::to_string(LocalBinary(local, UtcOffsetAt(local)));
}

} // namespace tessivane

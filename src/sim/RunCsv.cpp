/*
 * Formats each row as one comma-separated line. The header names the columns and Add writes the
 * values from two separate lists, so a column added to one must go in at the same place in the
 * other. Nothing is quoted, so a text field that could hold a comma would need escaping first.
 */
#include "sim/RunCsv.hpp"

#include <cstdio>
#include <ostream>

namespace tessivane {

namespace {

std::string Number(const char* format, double value) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

} // namespace

RunCsv::RunCsv(std::ostream& out) : m_out(out) {
    m_out << Header() << '\n';
}

const char* RunCsv::Header() {
    return "time_s,playing,money,earned,from_production,from_taps,from_collecting,income_per_s,"
           "production_per_s,taps_per_s,cheapest,office_level,production_level,floors,franchises,"
           "resets,diamonds,diamonds_earned,taps,missions,milestones,wait_s";
}

void RunCsv::Add(const RunSample& s) {
    // Rates keep six significant digits and switch to an exponent when large: 1234567 is written
    // as 1.23457e+06.
    const char* rate = "%.6g";
    m_out << Number("%.2f", s.seconds) << ',' << (s.playing ? 1 : 0) << ',' << s.money.ToString()
          << ',' << s.earned.ToString() << ',' << s.fromProduction.ToString() << ','
          << s.fromTaps.ToString() << ',' << s.fromCollecting.ToString() << ','
          << Number(rate, s.incomePerSecond) << ',' << Number(rate, s.productionPerSecond) << ','
          << Number(rate, s.tapsPerSecond) << ','
          << (s.cheapest.IsNull() ? std::string() : s.cheapest.ToString()) << ',' << s.officeLevel
          << ',' << s.productionLevel << ',' << s.floors << ',' << s.franchises << ',' << s.resets
          << ',' << s.diamonds << ',' << s.diamondsEarned << ',' << s.taps << ',' << s.missions
          << ',' << s.milestones << ',' << Number("%.2f", s.waitEnded) << '\n';
}

} // namespace tessivane

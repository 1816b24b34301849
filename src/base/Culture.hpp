#pragma once

// Culture: the regional settings that shape dates, times and numbers as text.
//
// The game writes its time stamps in the current culture's general
// date-and-time form (the short date pattern, a space, the long time pattern)
// and parses them back with the same culture, and writes floats with the
// culture's decimal separator. The current culture is a setting chosen by
// name; it starts as en-US. Names are matched without regard to case; the
// invariant culture is named "" (or "invariant").

#include <string>
#include <string_view>
#include <vector>

namespace tessivane {

class Culture {
public:
    Culture(std::string name, std::string shortDatePattern, std::string longTimePattern,
            std::string amDesignator, std::string pmDesignator, std::string decimalSeparator);

    const std::string& Name() const { return m_name; }
    const std::string& ShortDatePattern() const { return m_shortDatePattern; }
    const std::string& LongTimePattern() const { return m_longTimePattern; }
    // "G": short date, one space, long time.
    const std::string& GeneralPattern() const { return m_generalPattern; }
    const std::string& AmDesignator() const { return m_amDesignator; }
    const std::string& PmDesignator() const { return m_pmDesignator; }
    const std::string& NumberDecimalSeparator() const { return m_decimalSeparator; }

    // --- the known cultures and the current one
    static const Culture& Invariant();
    // An unknown name throws ArgumentException naming "name" and the known names.
    static const Culture& Get(std::string_view name);
    static std::vector<std::string> AvailableNames();
    static const Culture& Current();
    static void SetCurrent(std::string_view name);

private:
    static const std::vector<Culture>& Known();

    std::string m_name;
    std::string m_shortDatePattern;
    std::string m_longTimePattern;
    std::string m_generalPattern;
    std::string m_amDesignator;
    std::string m_pmDesignator;
    std::string m_decimalSeparator;
};

} // namespace tessivane

#include "sim/ProgressPlots.hpp"

#include "sim/Magnitude.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <plstream.h>
#include <string>
#include <vector>

namespace tessivane {

namespace {

constexpr const char* kDevice = "pngcairo";
constexpr int kWidth = 1200;
constexpr int kHeight = 700;

// A run shorter than three hours is shown in minutes.
struct TimeAxis {
    double scale = 3600;
    const char* label = "time (hours)";
};

TimeAxis AxisFor(double lastSeconds) {
    constexpr double kMinutesUpTo = 3 * 3600;
    if (lastSeconds <= kMinutesUpTo) {
        return {60, "time (minutes)"};
    }
    return {};
}

// A page of the white-background PNG stream writing `file`.
void Open(plstream& pls, const std::filesystem::path& file) {
    pls.sdev(kDevice);
    pls.sfnam(file.c_str());
    pls.spage(0, 0, kWidth, kHeight, 0, 0);
    pls.scolbg(255, 255, 255);
    pls.scol0(1, 0, 0, 0);      // axes and labels: black
    pls.scol0(2, 25, 100, 190); // the curve: blue
    pls.scol0(3, 200, 80, 30);  // the resets: orange
    pls.init();
}

void Check(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::exists(file, error) || std::filesystem::file_size(file, error) == 0) {
        throw ProgressPlots::Error("the plot " + file.string() + " could not be written");
    }
}

} // namespace

bool ProgressPlots::CanDraw() {
    // PLplot fills arrays the caller gives, up to the count asked for.
    constexpr int kMostDevices = 128;
    std::vector<const char*> menus(kMostDevices, nullptr);
    std::vector<const char*> names(kMostDevices, nullptr);
    const char** menuList = menus.data();
    const char** nameList = names.data();
    int count = kMostDevices;
    plgDevs(&menuList, &nameList, &count);
    for (int i = 0; i < count && i < kMostDevices; ++i) {
        if (nameList[i] != nullptr && std::strcmp(nameList[i], kDevice) == 0) {
            return true;
        }
    }
    return false;
}

void ProgressPlots::DrawMoney(const std::filesystem::path& file) const {
    Draw(file, {"money", "Money over time (log scale)", true},
         [](const RunRecord::Sample& sample) { return Magnitude::Log10(sample.money); });
}

void ProgressPlots::DrawLevel(const std::filesystem::path& file) const {
    Draw(file, {"office level", "Office level over time (orange: company resets)", false},
         [](const RunRecord::Sample& sample) { return static_cast<double>(sample.officeLevel); });
}

void ProgressPlots::Draw(const std::filesystem::path& file, const Labels& labels,
                         const std::function<double(const RunRecord::Sample&)>& value) const {
    const auto& samples = m_record.samples();
    if (samples.empty()) {
        throw Error("nothing to plot");
    }
    const TimeAxis axis = AxisFor(samples.back().seconds);
    std::vector<double> x;
    std::vector<double> y;
    for (const RunRecord::Sample& sample : samples) {
        x.push_back(sample.seconds / axis.scale);
        y.push_back(value(sample));
    }
    const double highest = *std::max_element(y.begin(), y.end());
    // A log scale ends at a whole power of ten above the curve.
    const double top = labels.logarithmic ? std::max(1.0, std::ceil(highest + 0.5)) : highest + 1;
    {
        plstream pls;
        Open(pls, file);
        pls.col0(1);
        // axis 20: the y values are logarithms, labelled as powers of ten;
        // 2: a grid on linear axes.
        pls.env(0, std::max(x.back(), 1e-9), 0, top, 0, labels.logarithmic ? 20 : 2);
        pls.lab(axis.label, labels.y, labels.title);
        if (!labels.logarithmic) {
            pls.col0(3);
            pls.width(1);
            for (const double reset : m_record.resets()) {
                pls.join(reset / axis.scale, 0, reset / axis.scale, top);
            }
        }
        pls.col0(2);
        pls.width(2);
        pls.line(static_cast<int>(x.size()), x.data(), y.data());
    }
    Check(file);
}

} // namespace tessivane

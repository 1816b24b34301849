#pragma once

// RunCsv: writes each row of a run to a CSV stream as it comes (run.csv):
// the header first, then one line a row; amounts are exact whole numbers.

#include "sim/SampleSink.hpp"

#include <iosfwd>

namespace tessivane {

class RunCsv : public SampleSink {
public:
    // Writes the header at once.
    explicit RunCsv(std::ostream& out);

    void Add(const RunSample& sample) override;

    static const char* Header();

private:
    std::ostream& m_out;
};

} // namespace tessivane

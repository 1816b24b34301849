#pragma once

// SampleSink: where the rows of a run go as they are taken (the CSV file,
// the thinned plot series, the report's figures). Nothing keeps every row,
// so a run of any length takes the same memory.

#include "sim/RunSample.hpp"

namespace tessivane {

class SampleSink {
public:
    SampleSink() = default;
    SampleSink(const SampleSink&) = delete;
    SampleSink& operator=(const SampleSink&) = delete;
    SampleSink(SampleSink&&) = delete;
    SampleSink& operator=(SampleSink&&) = delete;
    virtual ~SampleSink() = default;

    virtual void Add(const RunSample& sample) = 0;
};

} // namespace tessivane

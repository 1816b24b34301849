// Fuzz target for the MS-NRBF reader.
//
// Any input must either be refused with a FormatError or give a graph; a
// graph that the writer accepts must read back and write again to the very
// same bytes (the reader and writer agree on every graph they produce).

#include "base/ArgumentException.hpp"
#include "base/nrbf/FormatError.hpp"
#include "base/nrbf/Reader.hpp"
#include "base/nrbf/Writer.hpp"

#include <cstdint>
#include <cstdlib>
#include <span>

using namespace tessivane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    nrbf::Value graph;
    try {
        graph = nrbf::Reader::Read(std::span<const std::uint8_t>(data, size));
    } catch (const nrbf::FormatError&) {
        return 0;
    }
    std::vector<std::uint8_t> written;
    try {
        written = nrbf::Writer::Write(graph);
    } catch (const ArgumentException&) {
        return 0; // a readable graph whose values do not fit its declared types
    }
    const std::vector<std::uint8_t> again = nrbf::Writer::Write(nrbf::Reader::Read(written));
    if (again != written) {
        std::abort();
    }
    return 0;
}

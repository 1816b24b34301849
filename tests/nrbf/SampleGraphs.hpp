#pragma once

// SampleGraphs: object graphs shared by the codec's tests.

#include "base/nrbf/ArrayObject.hpp"
#include "base/nrbf/ClassObject.hpp"
#include "base/nrbf/StringObject.hpp"

#include <string>

namespace tessivane::nrbf::test {

// The graph of the format documentation's decoded example:
// Root { Rec r; Rec s; } with struct Rec { string Name; BigInt A; BigInt B;
// bool[] flags; string unset; }, r.A and r.B one BigInt (-2), s.Name and
// s.flags shared with r, s.A = 1, s.B null.
Value DocumentedExample(const std::string& library);

// The documented example's bytes, for library "t2".
const char* DocumentedExampleNotation();

// A graph using every primitive type, shared strings, nulls, nested value
// types, object and string arrays with null runs, jagged, rectangular and
// offset arrays, and a reference chain.
Value EverythingGraph();

} // namespace tessivane::nrbf::test

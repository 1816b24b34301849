#pragma once

// GraphComparison: structural equality of two object graphs, identity included.
//
// Two graphs are the same when their values match one to one and an object
// shared by two slots on one side is shared by the matching slots on the
// other (a consistent one-to-one map of objects). The result names the first
// difference, which makes failures readable.

#include "base/nrbf/Value.hpp"

#include <string>

namespace tessivane::nrbf::test {

// Empty when the graphs are the same; otherwise where and how they differ.
std::string CompareGraphs(const Value& expected, const Value& actual);

} // namespace tessivane::nrbf::test

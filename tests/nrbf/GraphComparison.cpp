/*
 * Walks two object graphs side by side from their roots and stops at the first pair that differs,
 * returning the path to it. CompareGraphs uses a new Comparer for each call, because the maps of
 * paired objects belong to one run. Run takes pairs from a work list; Compare checks one pair and
 * adds the members or elements of a class or array to that list. The list replaces recursion, so
 * deep graphs do not use up the call stack.
 */
#include "nrbf/GraphComparison.hpp"

#include "base/nrbf/ArrayObject.hpp"
#include "base/nrbf/ClassObject.hpp"
#include "base/nrbf/StringObject.hpp"

#include <unordered_map>
#include <vector>

namespace tessivane::nrbf::test {

namespace {

class Comparer {
public:
    std::string Run(const Value& expected, const Value& actual) {
        m_work.push_back({&expected, &actual, "root"});
        while (!m_work.empty()) {
            // Copied out before it is removed, because Compare adds to the same vector and may
            // move its storage.
            Item item = m_work.back();
            m_work.pop_back();
            std::string problem = Compare(*item.expected, *item.actual, item.path);
            if (!problem.empty()) {
                return problem;
            }
        }
        return {};
    }

private:
    // The pointers lead into the two graphs, which must stay alive and unchanged during the run.
    struct Item {
        const Value* expected;
        const Value* actual;
        std::string path;
    };

    std::string Compare(const Value& a, const Value& b, const std::string& path) {
        // Everything below relies on this: once the kinds agree, what `a` turns out to be holds
        // for `b` too, and its pointers are used without another check.
        if (a.GetStorage().index() != b.GetStorage().index()) {
            return path + ": different kinds of value";
        }
        if (const auto* p = a.AsPrimitive()) {
            return SameBits(*p, *b.AsPrimitive()) ? std::string() : path + ": different primitive";
        }
        const void* left = a.ObjectIdentity();
        const void* right = b.ObjectIdentity();
        if (left == nullptr) {
            return {};
        }
        // try_emplace leaves an existing entry alone, so a second visit is held against the first
        // partner. If two slots share A on the left but hold B and C on the right, A is paired
        // with B and then fails on C. The reverse map catches sharing that exists on the right
        // alone.
        auto [forward, isNewLeft] = m_map.try_emplace(left, right);
        auto [backward, isNewRight] = m_reverse.try_emplace(right, left);
        if (forward->second != right || backward->second != left) {
            return path + ": object identity differs (sharing not preserved)";
        }
        // This pair has been met before and its contents are checked or queued already. Stopping
        // here is what ends the walk on graphs with cycles.
        if (!isNewLeft) {
            return {};
        }
        if (const auto* s = a.AsString()) {
            return (*s)->value == (*b.AsString())->value
                       ? std::string()
                       : path + ": string \"" + (*s)->value + "\" vs \"" + (*b.AsString())->value +
                             "\"";
        }
        if (const auto* c = a.AsClass()) {
            const ClassObject& x = **c;
            const ClassObject& y = **b.AsClass();
            if (!(*x.classInfo == *y.classInfo)) {
                return path + ": class " + x.classInfo->name + " vs " + y.classInfo->name +
                       " (metadata differs)";
            }
            if (x.valueType != y.valueType) {
                return path + ": value type flag differs";
            }
            if (x.members.size() != y.members.size()) {
                return path + ": member count differs";
            }
            for (std::size_t i = 0; i < x.members.size(); ++i) {
                // The list is emptied from its end, so the last member is compared first; with
                // several differences the one reported need not be the first in order.
                m_work.push_back(
                    {&x.members[i], &y.members[i], path + "." + x.classInfo->members[i].name});
            }
            return {};
        }
        const ArrayObject& x = **a.AsArray();
        const ArrayObject& y = **b.AsArray();
        if (x.arrayType != y.arrayType || !(x.elementType == y.elementType) ||
            x.lengths != y.lengths || x.lowerBounds != y.lowerBounds ||
            x.elements.size() != y.elements.size()) {
            return path + ": array shape or element type differs";
        }
        for (std::size_t i = 0; i < x.elements.size(); ++i) {
            // The index is the place in the flat element list, also for arrays with several
            // dimensions.
            m_work.push_back(
                {&x.elements[i], &y.elements[i], path + "[" + std::to_string(i) + "]"});
        }
        return {};
    }

    std::vector<Item> m_work;
    std::unordered_map<const void*, const void*> m_map;
    std::unordered_map<const void*, const void*> m_reverse;
};

} // namespace

std::string CompareGraphs(const Value& expected, const Value& actual) {
    return Comparer().Run(expected, actual);
}

} // namespace tessivane::nrbf::test

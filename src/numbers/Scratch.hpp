#pragma once

// Scratch: a word buffer on the stack for the usual sizes, on the heap
// beyond, so that short arithmetic allocates nothing for its temporaries.
// Its contents start undefined unless `zeroed` is asked for.

#include <array>
#include <cstddef>
#include <vector>

namespace tessivane {

template <typename T, std::size_t N>
class Scratch {
public:
    Scratch(std::size_t size, bool zeroed) {
        if (size > N) {
            m_heap.assign(size, T{});
            m_data = m_heap.data();
        } else {
            m_data = m_stack.data();
            if (zeroed) {
                for (std::size_t i = 0; i < size; ++i) {
                    m_data[i] = T{};
                }
            }
        }
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    T* data() { return m_data; }

private:
    std::array<T, N> m_stack; // only what the user writes is defined
    std::vector<T> m_heap;
    T* m_data = nullptr;
};

} // namespace tessivane

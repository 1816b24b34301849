#pragma once

// WordVector: the word array of a DigitsArray.
//
// It keeps up to InlineCapacity words inside the object and moves to the
// heap only beyond that, so that the value of a short BigInt (money, prices,
// counters) lives in one allocation with its handle's shared value. For
// everything else it is a std::vector<uint32_t>: the same contents, size
// and comparisons, and it converts from and to one.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

namespace tessivane {

class WordVector {
public:
    using value_type = uint32_t;
    using size_type = std::size_t;
    using iterator = uint32_t*;
    using const_iterator = const uint32_t*;
    using reference = uint32_t&;
    using const_reference = const uint32_t&;

    // Words held without an allocation: sums and products of values up to
    // sixteen 64-bit words, with the words their storage rules add on top.
    static constexpr std::size_t InlineCapacity = 36;

    // --- construction ---
    WordVector() noexcept : m_words(m_inline) {}
    WordVector(std::size_t count, uint32_t value) : WordVector() { assign(count, value); }
    WordVector(std::initializer_list<uint32_t> words) : WordVector() {
        AssignRange(words.begin(), words.size());
    }
    WordVector(const std::vector<uint32_t>& words) // NOLINT(google-explicit-constructor)
        : WordVector() {
        AssignRange(words.data(), words.size());
    }
    WordVector(const uint32_t* first, const uint32_t* last) : WordVector() {
        AssignRange(first, static_cast<std::size_t>(last - first));
    }
    WordVector(const WordVector& other) : WordVector() { AssignRange(other.data(), other.size()); }
    WordVector(WordVector&& other) noexcept : WordVector() { TakeFrom(other); }
    WordVector& operator=(const WordVector& other) {
        if (this != &other) {
            AssignRange(other.data(), other.size());
        }
        return *this;
    }
    WordVector& operator=(WordVector&& other) noexcept {
        if (this != &other) {
            TakeFrom(other);
        }
        return *this;
    }
    WordVector& operator=(std::initializer_list<uint32_t> words) {
        AssignRange(words.begin(), words.size());
        return *this;
    }
    WordVector& operator=(const std::vector<uint32_t>& words) {
        AssignRange(words.data(), words.size());
        return *this;
    }
    ~WordVector() = default;

    // A copy as a plain vector.
    std::vector<uint32_t> ToVector() const { return {begin(), end()}; }

    // --- size ---
    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    std::size_t capacity() const { return m_capacity; }
    // Room for `count` words; the words held are kept.
    void reserve(std::size_t count) {
        if (count > m_capacity) {
            Grow(count);
        }
    }
    // `count` words; new ones are `value`.
    void resize(std::size_t count, uint32_t value = 0) {
        reserve(count);
        std::fill(m_words + m_size, m_words + std::max(count, m_size), value);
        m_size = count;
    }
    // `count` words; the new ones are left for the caller to write.
    void resize_for_overwrite(std::size_t count) {
        reserve(count);
        m_size = count;
    }
    void assign(std::size_t count, uint32_t value) {
        m_size = 0;
        resize(count, value);
    }
    void push_back(uint32_t value) {
        if (m_size == m_capacity) {
            Grow(2 * m_capacity);
        }
        m_words[m_size++] = value;
    }
    void pop_back() { --m_size; }
    void clear() { m_size = 0; }

    // --- words ---
    uint32_t* data() { return m_words; }
    const uint32_t* data() const { return m_words; }
    uint32_t* begin() { return m_words; }
    uint32_t* end() { return m_words + m_size; }
    const uint32_t* begin() const { return m_words; }
    const uint32_t* end() const { return m_words + m_size; }
    uint32_t& operator[](std::size_t index) { return m_words[index]; }
    const uint32_t& operator[](std::size_t index) const { return m_words[index]; }
    uint32_t& back() { return m_words[m_size - 1]; }
    const uint32_t& back() const { return m_words[m_size - 1]; }

    friend bool operator==(const WordVector& a, const WordVector& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }
    friend bool operator==(const WordVector& a, const std::vector<uint32_t>& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

private:
    void AssignRange(const uint32_t* words, std::size_t count) {
        m_size = 0;
        reserve(count);
        std::copy_n(words, count, m_words);
        m_size = count;
    }
    // Moves to a heap block of at least `count` words, keeping the words held.
    void Grow(std::size_t count) {
        const std::size_t capacity = std::max(count, InlineCapacity + 1);
        std::unique_ptr<uint32_t[]> heap(new uint32_t[capacity]);
        std::copy_n(m_words, m_size, heap.get());
        m_heap = std::move(heap);
        m_words = m_heap.get();
        m_capacity = capacity;
    }
    // A heap block changes hands; inline words are copied.
    void TakeFrom(WordVector& other) noexcept {
        if (other.m_heap) {
            m_heap = std::move(other.m_heap);
            m_words = m_heap.get();
            m_capacity = other.m_capacity;
            m_size = other.m_size;
            other.m_words = other.m_inline;
            other.m_capacity = InlineCapacity;
        } else {
            m_heap.reset();
            m_words = m_inline;
            m_capacity = InlineCapacity;
            m_size = other.m_size;
            std::copy_n(other.m_inline, other.m_size, m_inline);
        }
        other.m_size = 0;
    }

    uint32_t* m_words;      // m_inline or the heap block
    std::size_t m_size = 0; // words held
    std::size_t m_capacity = InlineCapacity;
    std::unique_ptr<uint32_t[]> m_heap; // the words beyond InlineCapacity
    uint32_t m_inline[InlineCapacity];  // NOLINT: only the words held are defined
};

} // namespace tessivane

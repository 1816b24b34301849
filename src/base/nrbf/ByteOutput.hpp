#pragma once

// ByteOutput: appends the stream's little-endian values to a byte buffer:
// bytes and one-byte type codes, raw fixed-size values, 32-bit integers,
// length-prefixed strings and UTF-8 characters. Shared by the general graph
// writer and the save record's direct writer, so both write every value
// the same way.

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>
#include <vector>

namespace tessivane::nrbf {

// The stream is little-endian and values are copied as they lie in memory.
static_assert(std::endian::native == std::endian::little,
              "the stream's values are read and written in the host's byte order");

class ByteOutput {
public:
    explicit ByteOutput(std::vector<std::uint8_t>& bytes) : m_bytes(bytes) {}

    void U8(std::uint8_t value) { m_bytes.push_back(value); }
    // Record, binary and primitive type codes are one byte each.
    template <typename Code>
    requires std::is_enum_v<Code>
    void U8(Code code) { m_bytes.push_back(static_cast<std::uint8_t>(code)); }

    template <typename T>
    void Raw(T value) {
        static_assert(std::is_trivially_copyable_v<T>);
        const std::size_t at = m_bytes.size();
        m_bytes.resize(at + sizeof(T));
        std::memcpy(m_bytes.data() + at, &value, sizeof(T));
    }

    void I32(std::int32_t value) { Raw(value); }

    // LengthPrefixedString: 7-bit varint byte length, then the UTF-8 bytes.
    void String(std::string_view text) {
        auto length = static_cast<std::uint32_t>(text.size());
        while (length >= 0x80) {
            U8(static_cast<std::uint8_t>(length | 0x80));
            length >>= 7;
        }
        U8(static_cast<std::uint8_t>(length));
        m_bytes.insert(m_bytes.end(), text.begin(), text.end());
    }

    void Utf8(char32_t c) {
        if (c < 0x80) {
            U8(static_cast<std::uint8_t>(c));
        } else if (c < 0x800) {
            U8(static_cast<std::uint8_t>(0xC0 | (c >> 6)));
            U8(static_cast<std::uint8_t>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            U8(static_cast<std::uint8_t>(0xE0 | (c >> 12)));
            U8(static_cast<std::uint8_t>(0x80 | ((c >> 6) & 0x3F)));
            U8(static_cast<std::uint8_t>(0x80 | (c & 0x3F)));
        } else {
            U8(static_cast<std::uint8_t>(0xF0 | ((c >> 18) & 0x07)));
            U8(static_cast<std::uint8_t>(0x80 | ((c >> 12) & 0x3F)));
            U8(static_cast<std::uint8_t>(0x80 | ((c >> 6) & 0x3F)));
            U8(static_cast<std::uint8_t>(0x80 | (c & 0x3F)));
        }
    }

private:
    std::vector<std::uint8_t>& m_bytes;
};

} // namespace tessivane::nrbf

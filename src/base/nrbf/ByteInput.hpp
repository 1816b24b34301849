#pragma once

// ByteInput: bounds-checked reads of the stream's little-endian values from
// a byte buffer: bytes, raw fixed-size values, 32-bit integers and counts,
// length-prefixed strings and UTF-8 characters. Shared by the general graph
// reader and the save record's fast reader, so both read every value the
// same way. Every fault throws a FormatError at the offset where the failing
// item starts.

#include "base/nrbf/FormatError.hpp"

#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace tessivane::nrbf {

// The stream is little-endian and values are copied as they lie in memory.
static_assert(std::endian::native == std::endian::little,
              "the stream's values are read and written in the host's byte order");

class ByteInput {
public:
    explicit ByteInput(std::span<const std::uint8_t> bytes)
        : m_data(bytes.data()), m_size(bytes.size()) {}

    std::size_t Offset() const noexcept { return m_pos; }
    std::size_t Size() const noexcept { return m_size; }
    std::size_t Remaining() const noexcept { return m_size - m_pos; }
    bool AtEnd() const noexcept { return m_pos == m_size; }

    [[noreturn]] void Fail(const std::string& problem) const { throw FormatError(m_pos, problem); }
    [[noreturn]] static void FailAt(std::size_t offset, const std::string& problem) {
        throw FormatError(offset, problem);
    }

    static std::string Hex(std::uint8_t byte) {
        constexpr const char* digits = "0123456789ABCDEF";
        return std::string("0x") + digits[byte >> 4] + digits[byte & 0xF];
    }

    void Need(std::size_t count, const char* what) const {
        if (count > Remaining()) [[unlikely]] {
            FailShort(count, what);
        }
    }

    std::uint8_t U8(const char* what) {
        Need(1, what);
        return m_data[m_pos++];
    }

    template <typename T>
    T Raw(const char* what) {
        static_assert(std::is_trivially_copyable_v<T>);
        Need(sizeof(T), what);
        T value;
        std::memcpy(&value, m_data + m_pos, sizeof(T));
        m_pos += sizeof(T);
        return value;
    }

    std::int32_t I32(const char* what) { return Raw<std::int32_t>(what); }

    // The next `count` bytes as they lie in the input.
    std::span<const std::uint8_t> Bytes(std::size_t count, const char* what) {
        Need(count, what);
        const std::span<const std::uint8_t> bytes(m_data + m_pos, count);
        m_pos += count;
        return bytes;
    }

    // A count that must not be negative.
    std::int32_t Count(const char* what) {
        const std::size_t at = m_pos;
        const std::int32_t value = I32(what);
        if (value < 0) {
            FailAt(at, std::string("negative ") + what + " " + std::to_string(value));
        }
        return value;
    }

    // LengthPrefixedString: a 7-bit varint length of at most 5 bytes, then
    // UTF-8 bytes. The view points into the input.
    std::string_view StringView(const char* what) {
        const std::size_t at = m_pos;
        std::uint32_t length = 0;
        for (int shift = 0;; shift += 7) {
            if (shift == 35) {
                FailAt(at, std::string("length of ") + what + " is longer than 5 bytes");
            }
            const std::uint8_t byte = U8(what);
            length |= static_cast<std::uint32_t>(byte & 0x7F) << shift;
            if ((byte & 0x80) == 0) {
                if (shift == 28 && byte > 0x07) {
                    FailAt(at, std::string("length of ") + what + " exceeds 2^31-1");
                }
                break;
            }
        }
        if (length > Remaining()) {
            FailAt(at, std::string("length ") + std::to_string(length) + " of " + what +
                           " exceeds the " + std::to_string(Remaining()) + " bytes left");
        }
        const std::string_view text(reinterpret_cast<const char*>(m_data + m_pos), length);
        m_pos += length;
        return text;
    }

    std::string String(const char* what) { return std::string(StringView(what)); }

    // One character as UTF-8 (1 to 4 bytes).
    char32_t Utf8(const char* what) {
        const std::size_t at = m_pos;
        const std::uint8_t lead = U8(what);
        if (lead < 0x80) {
            return lead;
        }
        int extra = 0;
        char32_t value = 0;
        if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            value = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            value = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            value = lead & 0x07;
        } else {
            FailAt(at, std::string("invalid UTF-8 lead byte ") + Hex(lead) + " in " + what);
        }
        for (int i = 0; i < extra; ++i) {
            const std::uint8_t next = U8(what);
            if ((next & 0xC0) != 0x80) {
                FailAt(at, std::string("invalid UTF-8 sequence in ") + what);
            }
            value = (value << 6) | (next & 0x3F);
        }
        return value;
    }

private:
    // Out of line, so that the check in Need stays small enough to inline.
    [[noreturn, gnu::cold, gnu::noinline]] void FailShort(std::size_t count,
                                                          const char* what) const {
        Fail(std::string("stream ends inside ") + what + " (" + std::to_string(count) +
             " bytes needed, " + std::to_string(Remaining()) + " left)");
    }

    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
};

} // namespace tessivane::nrbf

/*
 * Codes that open the records: a writer puts one ahead of a record's fields, so the values are
 * part of the stream format and cannot be renumbered.
 */
#pragma once

// RecordType: the first byte of every record of a stream.

#include <cstdint>

namespace tessivane::nrbf {

enum class RecordType : std::uint8_t {
    SerializedStreamHeader = 0x00,
    ClassWithId = 0x01,
    SystemClassWithMembers = 0x02,
    ClassWithMembers = 0x03,
    SystemClassWithMembersAndTypes = 0x04,
    ClassWithMembersAndTypes = 0x05,
    BinaryObjectString = 0x06,
    BinaryArray = 0x07,
    MemberPrimitiveTyped = 0x08,
    MemberReference = 0x09,
    ObjectNull = 0x0A,
    MessageEnd = 0x0B,
    BinaryLibrary = 0x0C,
    ObjectNullMultiple256 = 0x0D,
    ObjectNullMultiple = 0x0E,
    ArraySinglePrimitive = 0x0F,
    ArraySingleObject = 0x10,
    ArraySingleString = 0x11,
    // The codes jump from 0x11 to 0x15, so a plain range check would accept values that have no
    // enumerator.
    MethodCall = 0x15,
    MethodReturn = 0x16,
};

} // namespace tessivane::nrbf

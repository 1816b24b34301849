/*
 * Turns a JSON text into three checked lists of emoji sprites and hands them to the picture
 * handler. LoadFile only reads the file and passes its text to LoadText, which refuses a wrong
 * shape before reading the three arrays. Every entry passes the same two tests, one on its UTF-8
 * form and length and one on its characters, before it becomes a sprite. ApplyTo then copies the
 * lists and spreads the floors over six separate fields.
 */
#include "ui/PictureTable.hpp"

#include "ui/ImageHandler.hpp"
#include "ui/UiDataReader.hpp"

#include <optional>

namespace tessivane {

namespace {

using nlohmann::json;

// The number of code points of well-formed UTF-8 text, or none when the
// text is not well formed.
std::optional<std::size_t> CountCodePoints(std::string_view text) {
    std::size_t count = 0;
    // The index advances by bytes and the count by code points: a heart (3 bytes) followed by a
    // variation selector (3 bytes) is 6 bytes but counts as 2.
    for (std::size_t i = 0; i < text.size(); ++count) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80                    ? 1
                                   : lead >= 0xF0 && lead <= 0xF4 ? 4
                                   : lead >= 0xE0                 ? 3
                                   : lead >= 0xC2 && lead <= 0xDF ? 2
                                                                  : 0;
        // Tested before the following bytes are read: a 4-byte lead with only one byte after it
        // ends here instead of reading past the text.
        if (length == 0 || i + length > text.size()) {
            return std::nullopt;
        }
        for (std::size_t k = 1; k < length; ++k) {
            // Continuation bytes have the form 10xxxxxx, so the top two bits must be exactly 10.
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
                return std::nullopt;
            }
        }
        i += length;
    }
    return count;
}

// Plain letters, spaces and control characters are never part of an emoji
// (keycaps start with a digit, "#" or "*"), so a word or a file name put
// where a glyph belongs is refused.
bool LooksLikeEmoji(std::string_view text) {
    bool beyondAscii = false;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        const bool keycapBase = (c >= '0' && c <= '9') || c == '#' || c == '*';
        if (byte < 0x80 && !keycapBase) {
            return false;
        }
        beyondAscii = beyondAscii || byte >= 0x80;
    }
    // Keycap bases alone, such as "12", are refused: at least one byte must lie outside ASCII.
    return beyondAscii;
}

std::vector<Sprite> ReadPictures(const UiDataReader& reader, const json& document, const char* key,
                                 std::size_t minimum) {
    const json& table = reader.Member(document, "", key);
    reader.RequireArray(table, key);
    if (table.size() < minimum) {
        reader.Fail(key, table, "at least " + std::to_string(minimum) + " pictures");
    }
    std::vector<Sprite> pictures;
    for (std::size_t i = 0; i < table.size(); ++i) {
        const std::string path = std::string(key) + "[" + std::to_string(i) + "]";
        const std::string emoji = reader.String(table[i], path);
        const std::optional<std::size_t> codePoints = CountCodePoints(emoji);
        // The order matters: the count may be dereferenced only once it is known to exist.
        if (!codePoints.has_value() || *codePoints == 0 ||
            *codePoints > PictureTable::MaximumCodePoints || !LooksLikeEmoji(emoji)) {
            reader.Fail(path, table[i], "the text of one emoji");
        }
        pictures.push_back(PictureTable::Picture(emoji));
    }
    return pictures;
}

} // namespace

PictureTable PictureTable::LoadFile(const std::filesystem::path& path) {
    return LoadText(UiDataReader::ReadText(path), path.string());
}

PictureTable PictureTable::LoadText(std::string_view text, const std::string& source) {
    const UiDataReader reader(source);
    const json document = reader.Parse(text);
    reader.RequireObject(document, "");
    reader.OnlyKnownMembers(document, "", {"avatars", "products", "floors"});
    PictureTable table;
    table.avatars = ReadPictures(reader, document, "avatars", 1);
    // The minimum is 7 because NoRunProduct, index 6, must itself be a valid entry.
    table.products = ReadPictures(reader, document, "products", NoRunProduct + 1);
    table.floors = ReadPictures(reader, document, "floors", FloorCount);
    // ReadPictures enforces only a minimum, so a seventh floor would get through without this
    // second check.
    if (table.floors.size() != FloorCount) {
        reader.Fail("floors", document["floors"], "exactly 6 pictures");
    }
    return table;
}

void PictureTable::ApplyTo(ImageHandler& handler) const {
    handler.avatars = avatars;
    handler.products = products;
    // The indexing is unchecked and relies on the six floors that LoadText guarantees; a table
    // filled by hand must hold as many.
    handler.floorOne = floors[0];
    handler.floorTwo = floors[1];
    handler.floorThree = floors[2];
    handler.floorFour = floors[3];
    handler.floorFive = floors[4];
    handler.floorSix = floors[5];
}

} // namespace tessivane

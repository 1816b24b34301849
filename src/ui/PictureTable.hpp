#pragma once

// PictureTable: the pictures of the player's choices and progress
// (data/pictures.json): avatars, products and the six office floors. Each
// picture is a glyph of the colour emoji font, written as its emoji text,
// which is also the sprite's name.
//
//   {"avatars": ["..."], "products": ["...", ..., "<no run yet>"],
//    "floors": ["<floor 0>", ..., "<floor 5>"]}
//
// Product entry NoRunProduct stands for a run that has not happened yet,
// so the products table has at least NoRunProduct + 1 entries. Any fault
// throws UiDataError naming the field and the value.

#include "engine/Sprite.hpp"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tessivane {

class ImageHandler;

class PictureTable {
public:
    static constexpr std::size_t NoRunProduct = 6;
    static constexpr std::size_t FloorCount = 6;
    // A glyph is one emoji, perhaps joined from several code points.
    static constexpr std::size_t MaximumCodePoints = 16;

    std::vector<Sprite> avatars;
    std::vector<Sprite> products;
    std::vector<Sprite> floors;

    static PictureTable LoadFile(const std::filesystem::path& path);
    static PictureTable LoadText(std::string_view text, const std::string& source);

    // Gives the picture handler these tables.
    void ApplyTo(ImageHandler& handler) const;

    static Sprite Picture(const std::string& emoji) { return Sprite{emoji, emoji}; }
};

} // namespace tessivane

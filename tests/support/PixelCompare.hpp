#pragma once

// PixelCompare: how many pixels of two pictures of one size differ, with
// or without their alpha (a window's surface has none of its own).

#include "engine/Texture2D.hpp"

namespace tessivane::test {

enum class Channels { Colour, ColourAndAlpha };

int DifferingPixels(const Texture2D& a, const Texture2D& b, Channels channels);

} // namespace tessivane::test

#pragma once

// MainLayout: the places of the main scene's canvas (1080 x 1920, origin at
// the centre, y up) that more than one area needs: where the bottom menu
// rests open and closed, how far apart its pages are.

#include <cstddef>

namespace tessivane::layout {

// --- the bottom menu (cloud panel) ---
inline constexpr float kCloudHeight = 1560.0f;
inline constexpr float kCloudOpenY = -240.0f;    // its top at y 540
inline constexpr float kCloudClosedY = -1760.0f; // wholly below the canvas
inline constexpr float kCloudSlideSeconds = 0.3f;
// Pages lie this far apart, so the floor carousel of the middle page never
// reaches into a neighbouring page.
inline constexpr float kPageStep = 7560.0f;
inline constexpr std::size_t kPageCount = 3;
inline constexpr float kUpgradePage = 0.0f;
inline constexpr float kOfficePage = 0.5f;
inline constexpr float kDiamondPage = 1.0f;

} // namespace tessivane::layout

#pragma once

// CanvasDrawTarget: display lists replayed on the page's canvas. The
// commands go over in one block of numbers a region; the canvas keeps its
// pixels between frames, so only what changed is drawn again.

#include "client/DrawTarget.hpp"

#include <vector>

namespace tessivane {

class CanvasDrawTarget : public DrawTarget {
public:
    void Clear(Rgba colour) override;
    void Repaint(const DisplayList& list, const PixelBox& region) override;
    std::optional<Texture2D> Capture(const PixelBox& box) const override;

    // The numbers canvas.js reads for one command (kFloatsPerCommand).
    static void Pack(const DisplayList::Command& command, std::vector<double>& out);

private:
    std::vector<double> m_commands;
    std::vector<double> m_vertices;
};

} // namespace tessivane

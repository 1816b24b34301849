/*
 * Flattens a display list into two arrays of doubles and has the page replay them within one
 * region. Repaint picks the commands that touch the region, Pack lays each out as a fixed run of
 * numbers, and the corners follow in an array of their own. Both arrays are members emptied at
 * each call, so their memory serves again at the next repaint.
 */
#include "web/CanvasDrawTarget.hpp"

#include "web/CanvasBridge.hpp"

namespace tessivane {

void CanvasDrawTarget::Clear(Rgba colour) {
    canvas::Clear(colour.r, colour.g, colour.b);
}

// The order of these numbers is the format: 1 kind, 1 texture, 4 source, 4 area, 4 colour, 1
// angle, 4 clip, 2 for the vertices, 21 in all. A change here must be matched in kFloatsPerCommand
// and canvas.js.
void CanvasDrawTarget::Pack(const DisplayList::Command& command, std::vector<double>& out) {
    // A width of -1 marks an absent box; its four places are still filled, so that later numbers
    // keep their positions.
    const auto box = [&out](bool present, const PixelBox& b) {
        out.insert(out.end(),
                   {static_cast<double>(b.x), static_cast<double>(b.y),
                    present ? static_cast<double>(b.w) : -1.0, static_cast<double>(b.h)});
    };
    out.push_back(static_cast<double>(command.kind));
    out.push_back(static_cast<double>(command.texture));
    box(command.hasSource, command.source);
    out.insert(out.end(), {command.area.x, command.area.y, command.area.w, command.area.h});
    out.insert(out.end(),
               {static_cast<double>(command.colour.r), static_cast<double>(command.colour.g),
                static_cast<double>(command.colour.b), static_cast<double>(command.colour.a)});
    out.push_back(command.degrees);
    box(command.hasClip, command.clip);
    out.push_back(static_cast<double>(command.firstVertex));
    out.push_back(static_cast<double>(command.vertexCount));
}

void CanvasDrawTarget::Repaint(const DisplayList& list, const PixelBox& region) {
    m_commands.clear();
    std::size_t count = 0;
    for (const DisplayList::Command& command : list.commands()) {
        if (command.Touches(region)) {
            Pack(command, m_commands);
            ++count;
        }
    }
    // All corners are sent, even those of skipped commands: firstVertex is an index into the whole
    // list, and leaving some out would shift it.
    m_vertices.clear();
    for (const DrawVertex& vertex : list.vertices()) {
        m_vertices.insert(m_vertices.end(), {vertex.position.x, vertex.position.y, vertex.texture.x,
                                             vertex.texture.y});
    }
    canvas::Replay(m_commands.data(), count, m_vertices.data(), list.vertices().size(), region.x,
                   region.y, region.w, region.h);
}

std::optional<Texture2D> CanvasDrawTarget::Capture(const PixelBox& box) const {
    // Sized before the call, since the bridge writes straight to this address: a 10 x 5 box needs
    // 200 bytes.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(box.w) *
                                    static_cast<std::size_t>(box.h) * 4);
    canvas::Capture(box.x, box.y, box.w, box.h, bytes.data());
    return Texture2D::FromRgba(box.w, box.h, bytes);
}

} // namespace tessivane

#pragma once

// DisplayList: the drawing of one frame as a list of plain commands (fills,
// texture copies, triangle fans), recorded first and replayed after. Two
// lists can be compared: the regions where they differ are all that must
// be drawn again when the previous frame is still in the target, which is
// what makes offscreen drawing cheap when little moves on screen.
//
// The commands name textures by number (TextureSource), so one list is
// replayed by any back end: SDL's renderer, or a browser's canvas.

#include "client/DrawTypes.hpp"
#include "client/TextureSource.hpp"

#include <cstddef>
#include <vector>

namespace tessivane {

class DisplayList {
public:
    enum class Kind : unsigned char { Fill, Copy, CopyRotated, Geometry };

    struct Command {
        Kind kind = Kind::Fill;
        TextureId texture = 0; // 0: none (a Geometry fill)
        bool hasSource = false;
        PixelBox source{};
        PixelRect area{};
        Rgba colour{};
        double degrees = 0.0;
        bool hasClip = false;
        PixelBox clip{};
        std::size_t firstVertex = 0;
        std::size_t vertexCount = 0;
        PixelBox bounds{}; // every pixel the command may touch
        std::size_t hash = 0;

        // Whether drawing the command changes any pixel of `region`.
        bool Touches(const PixelBox& region) const noexcept {
            return bounds.Touches(region) && !bounds.Intersection(region).empty();
        }
    };

    // Empties the list; from then on only commands that touch `visible` are
    // kept (what lies wholly outside it is never drawn).
    void Clear(const PixelBox& visible = kEverywhere);
    std::size_t size() const noexcept { return m_commands.size(); }
    // Where commands are kept (see Clear).
    const PixelBox& visible() const noexcept { return m_visible; }
    const std::vector<Command>& commands() const noexcept { return m_commands; }
    const std::vector<DrawVertex>& vertices() const noexcept { return m_vertices; }

    // --- recording; `clip`, when given, limits what the command touches ---
    void Fill(const PixelRect& area, Rgba colour, const PixelBox* clip = nullptr);
    void Copy(TextureId texture, const PixelBox* source, const PixelRect& area, Rgba tint,
              const PixelBox* clip = nullptr);
    void CopyRotated(TextureId texture, const PixelRect& area, Rgba tint, double degrees);
    // Triangles, three corners each; `texture` 0 fills them with their
    // colour. `textureArea` is where texture coordinates 0..1 lie.
    void Geometry(TextureId texture, const std::vector<DrawVertex>& vertices,
                  const PixelRect& textureArea);

    // The regions (pixels) where this list draws differently from
    // `previous`: commands that appeared, went, changed or changed order.
    std::vector<PixelBox> DamageSince(const DisplayList& previous) const;

private:
    static constexpr PixelBox kEverywhere{-(1 << 28), -(1 << 28), 1 << 29, 1 << 29};

    void Add(Command command);
    // When `now` is `old` filled over a rectangle grown or shrunk on its
    // sides, adds the pixels that changed and returns true.
    static bool FillResized(const Command& old, const Command& now, std::vector<PixelBox>& damage);
    bool Same(const Command& mine, const DisplayList& other, const Command& theirs) const;
    std::size_t Hash(const Command& command) const;

    std::vector<Command> m_commands;
    std::vector<DrawVertex> m_vertices;
    PixelBox m_visible = kEverywhere;
};

} // namespace tessivane

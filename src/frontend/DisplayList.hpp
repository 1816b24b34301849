#pragma once

// DisplayList: the drawing of one frame as a list of plain commands (fills,
// texture copies, triangle fans), recorded first and replayed after. Two
// lists can be compared: the regions where they differ are all that must
// be drawn again when the previous frame is still in the target, which is
// what makes offscreen drawing cheap when little moves on screen.
//
// A texture a command refers to must stay alive while the list is used;
// the texture cache keeps every texture of the last frame.

#include <SDL2/SDL_render.h>
#include <cstddef>
#include <vector>

namespace tessivane {

class DisplayList {
public:
    void Clear();
    std::size_t size() const noexcept { return m_commands.size(); }

    // --- recording; `clip`, when given, limits what the command touches ---
    void Fill(const SDL_FRect& area, SDL_Color colour, const SDL_Rect* clip = nullptr);
    void Copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& area, SDL_Color tint,
              const SDL_Rect* clip = nullptr);
    void CopyRotated(SDL_Texture* texture, const SDL_FRect& area, SDL_Color tint, double degrees);
    void Geometry(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices);

    // Draws every command that touches `region`, clipped to it.
    void Replay(SDL_Renderer& renderer, const SDL_Rect& region) const;

    // The regions (pixels) where this list draws differently from
    // `previous`: commands that appeared, went, changed or changed order.
    std::vector<SDL_Rect> DamageSince(const DisplayList& previous) const;

private:
    enum class Kind : unsigned char { Fill, Copy, CopyRotated, Geometry };

    struct Command {
        Kind kind = Kind::Fill;
        SDL_Texture* texture = nullptr;
        bool hasSource = false;
        SDL_Rect source{};
        SDL_FRect area{};
        SDL_Color colour{};
        double degrees = 0.0;
        bool hasClip = false;
        SDL_Rect clip{};
        std::size_t firstVertex = 0;
        std::size_t vertexCount = 0;
        SDL_Rect bounds{}; // every pixel the command may touch
        std::size_t hash = 0;
    };

    void Add(Command command);
    bool Same(const Command& mine, const DisplayList& other, const Command& theirs) const;
    std::size_t Hash(const Command& command) const;
    void Draw(SDL_Renderer& renderer, const Command& command, const SDL_Rect& region) const;

    std::vector<Command> m_commands;
    std::vector<SDL_Vertex> m_vertices;
};

} // namespace tessivane

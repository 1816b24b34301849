#include "client/DisplayList.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>
#include <unordered_map>

namespace tessivane {

namespace {

// std::floor and std::ceil for values well inside int's range, without the
// library calls a baseline x86-64 build makes of them.
int Floor(float value) {
    const int truncated = static_cast<int>(value);
    return static_cast<float>(truncated) > value ? truncated - 1 : truncated;
}

int Ceil(float value) {
    const int truncated = static_cast<int>(value);
    return static_cast<float>(truncated) < value ? truncated + 1 : truncated;
}

// Whole pixels covering a rectangle, with one pixel of margin for
// filtering and anti-aliasing.
PixelBox Cover(const PixelRect& area) {
    const int left = Floor(area.x) - 1;
    const int top = Floor(area.y) - 1;
    const int right = Ceil(area.x + area.w) + 1;
    const int bottom = Ceil(area.y + area.h) + 1;
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

void MixBits(std::size_t& seed, std::size_t bits) {
    seed ^= std::hash<std::size_t>{}(bits) + 0x9E3779B97F4A7C15ULL + (seed << 6U) + (seed >> 2U);
}

// Mixes in the leading bytes of a value (all of them when it fits a size_t).
template <typename T>
void Mix(std::size_t& seed, const T& value) {
    static_assert(!std::is_pointer_v<T>, "a pointer mixes in its address: MixAddress");
    std::size_t bits = 0;
    std::memcpy(&bits, &value, std::min(sizeof(bits), sizeof(value)));
    MixBits(seed, bits);
}

// Fewer, larger regions: touching ones merge, and past a handful the
// bounding box is cheaper than many small passes.
std::vector<PixelBox> Merge(std::vector<PixelBox> regions) {
    constexpr std::size_t kMostRegions = 12;
    bool merged = true;
    while (merged) {
        merged = false;
        for (std::size_t i = 0; i < regions.size() && !merged; ++i) {
            for (std::size_t j = i + 1; j < regions.size(); ++j) {
                if (regions[i].Touches(regions[j])) {
                    regions[i] = regions[i].Union(regions[j]);
                    regions.erase(regions.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                    break;
                }
            }
        }
    }
    if (regions.size() > kMostRegions) {
        PixelBox all = regions.front();
        for (const PixelBox& region : regions) {
            all = all.Union(region);
        }
        regions.assign(1, all);
    }
    return regions;
}

// The pixels between two edges of a rectangle that moved (one side of a
// fill that grew or shrank), across its rows or columns.
PixelBox EdgeStrip(float from, float to, float start, float length, bool columns) {
    const float low = std::min(from, to);
    const float high = std::max(from, to);
    return columns ? Cover(PixelRect{low, start, high - low, length})
                   : Cover(PixelRect{start, low, length, high - low});
}

} // namespace

bool DisplayList::FillResized(const Command& old, const Command& now,
                              std::vector<PixelBox>& damage) {
    if (old.kind != Kind::Fill || now.kind != Kind::Fill || old.colour != now.colour ||
        old.hasClip != now.hasClip || (old.hasClip && old.clip != now.clip)) {
        return false;
    }
    const PixelRect& a = old.area;
    const PixelRect& b = now.area;
    const bool sameRows = a.y == b.y && a.h == b.h;
    const bool sameColumns = a.x == b.x && a.w == b.w;
    if (!sameRows && !sameColumns) {
        return false;
    }
    const PixelBox within = old.bounds.Union(now.bounds);
    const auto add = [&](const PixelBox& strip) {
        const PixelBox clipped = strip.Intersection(within);
        if (!clipped.empty()) {
            damage.push_back(clipped);
        }
    };
    if (sameRows) {
        if (a.x != b.x) {
            add(EdgeStrip(a.x, b.x, a.y, a.h, true));
        }
        if (a.x + a.w != b.x + b.w) {
            add(EdgeStrip(a.x + a.w, b.x + b.w, a.y, a.h, true));
        }
    } else {
        if (a.y != b.y) {
            add(EdgeStrip(a.y, b.y, a.x, a.w, false));
        }
        if (a.y + a.h != b.y + b.h) {
            add(EdgeStrip(a.y + a.h, b.y + b.h, a.x, a.w, false));
        }
    }
    return true;
}

void DisplayList::Clear(const PixelBox& visible) {
    m_commands.clear();
    m_vertices.clear();
    m_visible = visible;
}

void DisplayList::Add(Command command) {
    if (command.hasClip) {
        command.bounds = command.bounds.Intersection(command.clip);
    }
    if (command.bounds.w <= 0 || command.bounds.h <= 0 ||
        command.bounds.Intersection(m_visible).empty()) {
        if (command.vertexCount > 0) {
            m_vertices.resize(command.firstVertex); // its corners go with it
        }
        return;
    }
    command.hash = Hash(command);
    m_commands.push_back(command);
}

void DisplayList::Fill(const PixelRect& area, Rgba colour, const PixelBox* clip) {
    Command command;
    command.kind = Kind::Fill;
    command.area = area;
    command.colour = colour;
    command.hasClip = clip != nullptr;
    command.clip = clip ? *clip : PixelBox{};
    command.bounds = Cover(area);
    Add(command);
}

void DisplayList::Copy(TextureId texture, const PixelBox* source, const PixelRect& area, Rgba tint,
                       const PixelBox* clip) {
    Command command;
    command.kind = Kind::Copy;
    command.texture = texture;
    command.hasSource = source != nullptr;
    command.source = source ? *source : PixelBox{};
    command.area = area;
    command.colour = tint;
    command.hasClip = clip != nullptr;
    command.clip = clip ? *clip : PixelBox{};
    command.bounds = Cover(area);
    Add(command);
}

void DisplayList::CopyRotated(TextureId texture, const PixelRect& area, Rgba tint, double degrees) {
    Command command;
    command.kind = Kind::CopyRotated;
    command.texture = texture;
    command.area = area;
    command.colour = tint;
    command.degrees = degrees;
    // Any turn stays inside the circle through the corners.
    const float half = std::hypot(area.w, area.h) / 2.0f;
    const float cx = area.x + area.w / 2.0f;
    const float cy = area.y + area.h / 2.0f;
    command.bounds = Cover(PixelRect{cx - half, cy - half, 2 * half, 2 * half});
    Add(command);
}

void DisplayList::Geometry(TextureId texture, const std::vector<DrawVertex>& vertices,
                           const PixelRect& textureArea) {
    if (vertices.empty()) {
        return;
    }
    Command command;
    command.kind = Kind::Geometry;
    command.texture = texture;
    command.area = textureArea;
    command.colour = vertices.front().colour;
    command.firstVertex = m_vertices.size();
    command.vertexCount = vertices.size();
    float left = vertices.front().position.x;
    float right = left;
    float top = vertices.front().position.y;
    float bottom = top;
    for (const DrawVertex& vertex : vertices) {
        left = std::min(left, vertex.position.x);
        right = std::max(right, vertex.position.x);
        top = std::min(top, vertex.position.y);
        bottom = std::max(bottom, vertex.position.y);
    }
    command.bounds = Cover(PixelRect{left, top, right - left, bottom - top});
    m_vertices.insert(m_vertices.end(), vertices.begin(), vertices.end());
    Add(command);
}

std::size_t DisplayList::Hash(const Command& command) const {
    auto seed = static_cast<std::size_t>(command.kind);
    Mix(seed, command.texture);
    Mix(seed, command.area.x);
    Mix(seed, command.area.y);
    Mix(seed, command.area.w);
    Mix(seed, command.area.h);
    Mix(seed, command.colour);
    Mix(seed, command.bounds.x);
    Mix(seed, command.bounds.y);
    for (std::size_t i = 0; i < command.vertexCount; ++i) {
        const DrawVertex& vertex = m_vertices[command.firstVertex + i];
        Mix(seed, vertex.position.x);
        Mix(seed, vertex.position.y);
    }
    return seed;
}

bool DisplayList::Same(const Command& mine, const DisplayList& other, const Command& theirs) const {
    if (mine.hash != theirs.hash || mine.kind != theirs.kind || mine.texture != theirs.texture ||
        mine.hasSource != theirs.hasSource || mine.hasClip != theirs.hasClip ||
        mine.degrees != theirs.degrees || mine.vertexCount != theirs.vertexCount ||
        mine.area != theirs.area || mine.colour != theirs.colour || mine.bounds != theirs.bounds) {
        return false;
    }
    if ((mine.hasSource && mine.source != theirs.source) ||
        (mine.hasClip && mine.clip != theirs.clip)) {
        return false;
    }
    for (std::size_t i = 0; i < mine.vertexCount; ++i) {
        if (!(m_vertices[mine.firstVertex + i] == other.m_vertices[theirs.firstVertex + i])) {
            return false;
        }
    }
    return true;
}

std::vector<PixelBox> DisplayList::DamageSince(const DisplayList& previous) const {
    // The commands both lists open with, in the same places, match one to
    // one, and so do the commands both close with: a frame in which nothing
    // changed is done here, and one in which a few things changed leaves
    // only the commands between to match.
    const std::size_t count = m_commands.size();
    const std::size_t oldCount = previous.m_commands.size();
    std::size_t same = 0;
    const std::size_t both = std::min(count, oldCount);
    while (same < both && Same(m_commands[same], previous, previous.m_commands[same])) {
        ++same;
    }
    if (same == count && same == oldCount) {
        return {};
    }
    std::size_t tail = 0;
    while (same + tail < both &&
           Same(m_commands[count - 1 - tail], previous, previous.m_commands[oldCount - 1 - tail])) {
        ++tail;
    }
    const std::size_t end = count - tail;
    const std::size_t oldEnd = oldCount - tail;
    // With as many commands as before, most of those between are where they
    // were (a few things changed in place): those match in place.
    std::vector<bool> matched(oldEnd - same, false);
    std::vector<bool> inPlaceMatch(end - same, false);
    if (count == oldCount) {
        for (std::size_t i = same; i < end; ++i) {
            if (Same(m_commands[i], previous, previous.m_commands[i])) {
                inPlaceMatch[i - same] = true;
                matched[i - same] = true;
            }
        }
    }
    // The other old commands by hash, in drawing order within a hash; each
    // can match once, the first unmatched one like it.
    std::vector<std::pair<std::size_t, std::size_t>> byHash; // (hash, old index)
    for (std::size_t i = same; i < oldEnd; ++i) {
        if (!matched[i - same]) {
            byHash.emplace_back(previous.m_commands[i].hash, i);
        }
    }
    std::sort(byHash.begin(), byHash.end());
    std::vector<std::size_t> taken(byHash.size(), 0); // by the first entry of a hash
    std::vector<PixelBox> damage;
    std::vector<PixelBox> resizedEdges; // fills resized in place: their edges
    std::vector<PixelBox> resizedWhole; // the same fills, old and new bounds
    bool inPlace = true;                // each matched command where it was
    std::size_t lastMatched = same == 0 ? 0 : same - 1;
    bool anyMatched = same > 0;
    for (std::size_t index = same; index < end; ++index) {
        const Command& command = m_commands[index];
        if (inPlaceMatch[index - same]) {
            if (anyMatched && index < lastMatched) {
                damage.push_back(command.bounds);
            }
            lastMatched = std::max(lastMatched, index);
            anyMatched = true;
            continue;
        }
        const auto first = std::lower_bound(byHash.begin(), byHash.end(),
                                            std::pair<std::size_t, std::size_t>{command.hash, 0});
        if (first != byHash.end() && first->first == command.hash) {
            const auto group = static_cast<std::size_t>(first - byHash.begin());
            std::size_t& next = taken[group];
            if (group + next < byHash.size() && byHash[group + next].first == command.hash) {
                const std::size_t old = byHash[group + next].second;
                if (!matched[old - same] && Same(command, previous, previous.m_commands[old])) {
                    ++next;
                    inPlace = inPlace && old == index;
                    matched[old - same] = true;
                    // Drawn in another order than before: what it covers changed.
                    if (anyMatched && old < lastMatched) {
                        damage.push_back(command.bounds);
                    }
                    lastMatched = std::max(lastMatched, old);
                    anyMatched = true;
                    continue;
                }
            }
        }
        // A fill in the place of one of the same colour that only grew or
        // shrank (a bar filling): only the pixels its edges crossed.
        // That holds only where every other command kept its place.
        const std::size_t place = index - same;
        if (index < oldEnd && !matched[place] &&
            FillResized(previous.m_commands[index], command, resizedEdges)) {
            matched[place] = true;
            resizedWhole.push_back(command.bounds.Union(previous.m_commands[index].bounds));
            continue;
        }
        damage.push_back(command.bounds);
    }
    for (std::size_t i = same; i < oldEnd; ++i) {
        if (!matched[i - same]) {
            damage.push_back(previous.m_commands[i].bounds);
        }
    }
    const bool edgesSuffice = inPlace && count == oldCount;
    const std::vector<PixelBox>& resized = edgesSuffice ? resizedEdges : resizedWhole;
    damage.insert(damage.end(), resized.begin(), resized.end());
    return Merge(std::move(damage));
}

} // namespace tessivane

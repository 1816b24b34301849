/*
 * The three-component counterpart of Vector2, in which z takes full part in arithmetic, equality
 * and length.
 */
#pragma once

// Vector3: a world position (z is kept for depth order only).

#include "engine/Vector2.hpp"

#include <cmath>

namespace tessivane {

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    // z may be left out, so a flat position needs only two numbers.
    constexpr Vector3(float xValue, float yValue, float zValue = 0.0f)
        : x(xValue), y(yValue), z(zValue) {}
    // Explicit, so a canvas point does not turn into a world position unnoticed; z stays 0.
    constexpr explicit Vector3(Vector2 v) : x(v.x), y(v.y) {}

    static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    constexpr Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    constexpr bool operator==(const Vector3&) const = default;

    // Drops z, so converting back through the Vector2 constructor does not restore the depth.
    constexpr Vector2 xy() const { return {x, y}; }
    // Depth is blended as well, and t outside 0..1 extrapolates.
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    // Includes z: (3, 4, 12) has length 13, while its xy() has length 5.
    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
};

} // namespace tessivane

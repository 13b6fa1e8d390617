/*
 * Small value types for vectors, colours and 2D affine transforms. Transforms are built from
 * position, rotation and scale, chained with *, and applied to points or inverted to map them
 * back.
 */
#pragma once

#include <cmath>

namespace vorandel {

struct Vector2 {
  float x = 0, y = 0;
  friend Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
  friend Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
  friend Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
  friend bool operator==(Vector2, Vector2) = default;
};

struct Vector3 {
  float x = 0, y = 0, z = 0;
  friend Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  friend bool operator==(Vector3, Vector3) = default;
};

// Colour with opacity, each channel 0..1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(Color, Color) = default;
  // Takes 0xRRGGBB: 0xFF8000 gives 1, about 0.5 and 0. Bits above the low 24 are ignored.
  static Color Rgb(unsigned hex, float alpha = 1) {
    return {((hex >> 16) & 0xff) / 255.f, ((hex >> 8) & 0xff) / 255.f, (hex & 0xff) / 255.f, alpha};
  }
};

// A 2D affine transform: p' = (a*x + c*y + tx, b*x + d*y + ty).
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Affine Trs(Vector3 position, float degrees, Vector3 scale) {
    const float rad = degrees * 3.14159265358979f / 180.f;
    const float cs = std::cos(rad), sn = std::sin(rad);
    // Scale acts first, then rotation, then the move; z is unused. With 90 degrees and scale 2,
    // the point (1, 0) lands at (0, 2) plus the position.
    return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, position.x, position.y};
  }
  Affine operator*(const Affine& o) const {  // this after o
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Affine Inverse() const {
    const float det = a * d - b * c;
    // A zero scale on either axis cannot be undone; the result then sends every point to the
    // origin.
    if (det == 0) return {0, 0, 0, 0, 0, 0};
    const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    // The offset is undone through the inverted axes: scale 2 with tx 10 inverts to scale 0.5 with
    // tx -5, so 14 maps back to 2.
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }
  // A length, so a mirrored axis loses its sign here.
  float ScaleX() const { return std::hypot(a, b); }
  float ScaleY() const { return std::hypot(c, d); }
  float Degrees() const { return std::atan2(b, a) * 180.f / 3.14159265358979f; }
};

}  // namespace vorandel

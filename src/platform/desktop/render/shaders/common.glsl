// Put in front of every shader. All colours that shaders write are premultiplied.

float saturate(float value) { return clamp(value, 0.0, 1.0); }

vec2 quadCorner(int vertex) { return vec2(vertex & 1, (vertex >> 1) & 1); }

// How much of a pixel a shape covers, when the pixel's centre is so many pixels inside it.
float coverage(float pixelsInside, float sharpness) {
  return saturate(pixelsInside * sharpness + 0.5);
}

// A piece's cell point in the mask. The tiling is the margin around a cell, a tile's cells and the
// tiles to a side.
vec2 maskPoint(vec2 cellPoint, float tile, vec3 tiling) {
  float row = floor((tile + 0.5) / tiling.z);
  return (vec2(tile - row * tiling.z, row) + (cellPoint + tiling.x) / tiling.y) / tiling.z;
}

// How squarely a direction in a piece's cell faces the lamp is its product with this.
vec2 lampInCell(vec4 axes, vec2 towardsLamp) {
  return vec2(dot(normalize(axes.xy), towardsLamp), dot(normalize(axes.zw), towardsLamp));
}

// Where a point lies in the shadow map. The slope carries the table's level in z.
vec2 shadowPoint(vec3 point, vec3 slope, vec4 area) {
  return (point.xy + slope.xy * (point.z - slope.z) - area.xy) / (area.zw - area.xy);
}

// From 0 to 1, and the same all over each square of the lattice.
float random(vec2 lattice) {
  vec3 mixed = fract(floor(lattice).xyx * vec3(0.1379, 0.1723, 0.1187) + 0.31);
  mixed += dot(mixed, mixed.yzx + 27.71);
  return fract((mixed.x + mixed.y) * mixed.z);
}

// Smooth noise from -0.5 to 0.5 that repeats over the unit square, with so many whole bumps each
// way.
float tilingNoise(vec2 point, vec2 bumps) {
  vec2 low = floor(point * bumps);
  vec2 blend = smoothstep(0.0, 1.0, point * bumps - low);
  vec2 a = mod(low + 0.5, bumps);
  vec2 b = mod(low + 1.5, bumps);
  return mix(mix(random(a), random(vec2(b.x, a.y)), blend.x),
             mix(random(vec2(a.x, b.y)), random(b), blend.x), blend.y) -
         0.5;
}

// What is left of the light at a point of clip space, for a vignette that darkens the corners so
// much.
float vignette(vec2 clip, float darkestCorner) {
  return 1.0 - darkestCorner * smoothstep(0.35, 2.2, dot(clip, clip));
}

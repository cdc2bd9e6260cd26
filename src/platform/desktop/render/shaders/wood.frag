// Oak planks running along x. Kept calm and low in contrast, so that pieces of any colour stand out
// on it.

in vec2 vPoint;
out vec4 oColor;

const float PLANKS = 3.0;
const vec3 EARLY_WOOD = vec3(0.76, 0.59, 0.40);
const vec3 LATE_WOOD = vec3(0.60, 0.42, 0.26);

void main() {
  float plank = floor(vPoint.y * PLANKS);
  float across = fract(vPoint.y * PLANKS);
  // Each plank comes from another part of the tree.
  vec2 point = vPoint + vec2(random(vec2(plank, 1.0)), random(vec2(plank, 2.0)));

  float wander = tilingNoise(point, vec2(3.0, 7.0)) * 5.0 +
                 tilingNoise(point, vec2(7.0, 23.0)) * 0.9 +
                 tilingNoise(point, vec2(40.0, 260.0)) * 0.22;
  float year = fract(across * 11.0 + wander);
  float ring = smoothstep(0.15, 0.85, year) * (1.0 - smoothstep(0.85, 1.0, year));
  float streaks =
      tilingNoise(point, vec2(4.0, 90.0)) * 0.35 + tilingNoise(point, vec2(18.0, 420.0)) * 0.3;
  float pores =
      smoothstep(0.22, 0.5, tilingNoise(point, vec2(150.0, 1000.0))) * (0.12 + 0.3 * ring);

  vec3 color = mix(EARLY_WOOD, LATE_WOOD, 0.25 + 0.36 * ring + streaks + pores);
  color *= 0.96 + 0.08 * random(vec2(plank, 3.0)) + 0.06 * tilingNoise(point, vec2(2.0, 5.0));
  float joint = 1.0 - smoothstep(0.0, 0.006, min(across, 1.0 - across));
  oColor = vec4(color * (1.0 - 0.38 * joint), 1.0);
}

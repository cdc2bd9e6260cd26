// A glossy drop standing on its point: a ball and the cone that touches it, shaded as if they were
// solid.

uniform vec2 uHead;
uniform float uEdgeSharpness;
uniform vec4 uColor;

in vec2 vPoint;
out vec4 oColor;

const vec3 TO_LAMP = vec3(-0.36, 0.54, 0.76);
// A pale rim keeps it apart from wood and mats of its own colour.
const vec3 RIM = vec3(1.0, 0.97, 0.9);
const float RIM_WIDTH = 0.07;

void main() {
  // The drop is the trail of a growing ball. Find the one whose surface is nearest.
  float growth = uHead.y / uHead.x;
  float height =
      clamp(vPoint.y + abs(vPoint.x) * growth / sqrt(1.0 - growth * growth), 0.0, uHead.x);
  float radius = height * growth;
  vec2 offset = vPoint - vec2(0.0, height);
  float inside = radius - length(offset);

  vec2 across = offset / max(radius, 1e-3);
  vec3 normal =
      normalize(vec3(across, sqrt(saturate(1.0 - dot(across, across)))) + vec3(0.0, 0.0, 1e-3));
  vec3 color = uColor.rgb * (0.7 + 0.36 * dot(normal, TO_LAMP));
  color += 0.6 * pow(saturate(dot(normal, normalize(TO_LAMP + vec3(0.0, 0.0, 1.0)))), 40.0);

  float pixel = fwidth(vPoint.x);
  color = mix(RIM, min(color, 1.0), coverage(inside / pixel, uEdgeSharpness));
  float alpha = uColor.a * coverage((inside + RIM_WIDTH) / pixel, uEdgeSharpness);
  // The lens must not take the empty corners for something near.
  if (alpha <= 0.0) discard;
  oColor = vec4(color, 1.0) * alpha;
}

uniform sampler2D uTexture;
uniform vec4 uTint;
uniform float uEdgeSharpness;

in vec2 vPoint;
out vec4 oColor;

void main() {
  vec2 inside = min(vPoint, 1.0 - vPoint) / fwidth(vPoint);
  oColor =
      texture(uTexture, vPoint, -0.35) * uTint * coverage(min(inside.x, inside.y), uEdgeSharpness);
}

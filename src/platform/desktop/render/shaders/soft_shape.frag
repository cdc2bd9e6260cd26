uniform vec2 uHalfSize;
uniform float uCornerRadius;
uniform float uSoftness;
uniform float uFill;
uniform vec4 uColor;

in vec2 vPoint;
out vec4 oColor;

void main() {
  vec2 beyond = abs(vPoint) - uHalfSize + uCornerRadius;
  float outside = length(max(beyond, 0.0)) + min(max(beyond.x, beyond.y), 0.0) - uCornerRadius;
  oColor =
      uColor * max(1.0 - smoothstep(0.0, uSoftness, abs(outside)), outside < 0.0 ? uFill : 0.0);
}

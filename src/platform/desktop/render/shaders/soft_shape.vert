layout(location = 0) in vec4 aCorner;

uniform mat4 uToClip;
uniform vec2 uHalfSize;
uniform vec2 uHole;
uniform float uSoftness;

out vec2 vPoint;

void main() {
  vPoint = (aCorner.xy * 2.0 - 1.0) * mix(uHalfSize + uSoftness, uHole, aCorner.z);
  gl_Position = uToClip * vec4(vPoint, 0.0, 1.0);
}

layout(location = 0) in vec4 aCorner;

uniform mat4 uToClip;
uniform vec2 uHead;  // its height over the tip, and its radius

out vec2 vPoint;

const float MARGIN = 0.3;

void main() {
  vPoint = mix(vec2(-uHead.y, 0.0) - MARGIN, vec2(uHead.y, uHead.x + uHead.y) + MARGIN, aCorner.xy);
  gl_Position = uToClip * vec4(vPoint, 0.0, 1.0);
}

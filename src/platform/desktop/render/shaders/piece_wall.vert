layout(location = 0) in vec4 aPointAndFacing;
layout(location = 1) in vec4 aPosition;
layout(location = 2) in vec4 aAxes;

uniform mat4 uToClip;
uniform float uThickness;
uniform vec2 uTowardsLamp;

out vec2 vHeightAndLight;

void main() {
  float height = float(gl_VertexID & 1);
  vec2 offset = aAxes.xy * aPointAndFacing.x + aAxes.zw * aPointAndFacing.y;
  gl_Position = uToClip * vec4(aPosition.xyz + vec3(offset, uThickness * height), 1.0);
  vHeightAndLight =
      vec2(height, 0.7 + 0.22 * dot(aPointAndFacing.zw, lampInCell(aAxes, uTowardsLamp)));
}

layout(location = 1) in vec4 aPosition;
layout(location = 2) in vec4 aAxes;
layout(location = 3) in vec4 aBounds;
// x: the mask's tile; y: the overlap; zw: the picture's cell.
layout(location = 4) in vec4 aTileAndCell;

uniform mat4 uToClip;
uniform vec3 uMaskLayout;
uniform vec3 uPlacement;  // xy: an offset; z: the height to draw at
uniform vec2 uFade;

out vec2 vMask;

void main() {
  vec2 cellPoint = mix(aBounds.xy - uFade.y, aBounds.zw + uFade.y, quadCorner(gl_VertexID));
  gl_Position =
      uToClip *
      vec4(uPlacement + vec3(aPosition.xy + aAxes.xy * cellPoint.x + aAxes.zw * cellPoint.y, 0.0),
           1.0);
  vMask = maskPoint(cellPoint, aTileAndCell.x, uMaskLayout);
}

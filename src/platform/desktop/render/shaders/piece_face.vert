layout(location = 1) in vec4 aPosition;  // w: 1 when selected
layout(location = 2) in vec4 aAxes;
layout(location = 3) in vec4 aBounds;
// x: the mask's tile; y: the overlap; zw: the picture's cell.
layout(location = 4) in vec4 aTileAndCell;

uniform mat4 uToClip;
uniform vec3 uMaskLayout;
uniform vec2 uMaskRanges;
uniform vec2 uGrid;
uniform float uThickness;
uniform float uCellPixels;  // at depth 1
uniform float uEyeHeight;
uniform vec2 uTowardsLamp;

out vec4 vMaskAndPicture;
// xy: from the mask's two distances to pixels; z: 1 over the seam's width in pixels; w: the seam's
// darkness.
flat out vec4 vEdge;
// xy: the lamp as the cell sees it; z: 1 over the bevel's width in pixels; w: 1 when selected.
flat out vec4 vLook;
flat out float vOverlap;

#ifdef RECEIVE_SHADOWS
uniform vec4 uShadowArea;
uniform vec3 uShadowSlope;
out vec2 vShadow;
#endif

// In cells.
const float SEAM_WIDTH = 0.009;
const float BEVEL_WIDTH = 0.042;
const float TILE_OVERLAP = 0.004;
// In pixels to a cell. The mask's distances must reach past the pixels that an edge touches.
const float SMALLEST_CELL = 6.0;
const float FINE_MASK_FROM = 40.0;

void main() {
  float depth = (uToClip * vec4(aPosition.xyz, 1.0)).w;
  // A tilted camera squeezes a cell from top to bottom only; this is the mean of both ways.
  float squeeze = sqrt(saturate((uEyeHeight - aPosition.z) / depth));
  float cellPixels = max(uCellPixels / depth * squeeze, SMALLEST_CELL);
#ifdef TILED
  vec2 cellPoint = mix(vec2(-TILE_OVERLAP), vec2(1.0 + TILE_OVERLAP), quadCorner(gl_VertexID));
#else
  float margin = (0.4 + aTileAndCell.y) / cellPixels;
  vec2 cellPoint = mix(aBounds.xy - margin, aBounds.zw + margin, quadCorner(gl_VertexID));
#endif
  vec3 point = aPosition.xyz + vec3(aAxes.xy * cellPoint.x + aAxes.zw * cellPoint.y, uThickness);
  gl_Position = uToClip * vec4(point, 1.0);
  vMaskAndPicture = vec4(maskPoint(cellPoint, aTileAndCell.x, uMaskLayout),
                         (aTileAndCell.zw + cellPoint) / uGrid);

  // Lines cannot get thinner than a pixel, so on small pieces they get fainter instead and leave
  // the picture alone.
  float presence = mix(0.3, 1.0, saturate(cellPixels / 70.0));
  vEdge = vec4(
      uMaskRanges * cellPixels * (cellPixels > FINE_MASK_FROM ? vec2(1.0, 0.0) : vec2(0.0, 1.0)),
      1.0 / max(SEAM_WIDTH * cellPixels, 1.0), 0.7 * presence);
  vLook = vec4(lampInCell(aAxes, uTowardsLamp) * presence, 1.0 / max(BEVEL_WIDTH * cellPixels, 1.5),
               aPosition.w);
  vOverlap = aTileAndCell.y;
#ifdef RECEIVE_SHADOWS
  vShadow = shadowPoint(point, uShadowSlope, uShadowArea);
#endif
}

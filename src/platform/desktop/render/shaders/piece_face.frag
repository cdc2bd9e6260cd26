uniform sampler2D uMask;
uniform sampler2D uPicture;
uniform float uEdgeSharpness;

in vec4 vMaskAndPicture;
flat in vec4 vEdge;
flat in vec4 vLook;
flat in float vOverlap;
out vec4 oColor;

#ifdef RECEIVE_SHADOWS
uniform sampler2D uShadowMap;
uniform float uShadowStrength;
uniform vec2 uOwnHeight;  // x: as the map stores heights; y: piece thicknesses to such a unit
in vec2 vShadow;
#endif

const vec3 SELECTED = vec3(1.0, 0.86, 0.25);
// Photographs look better a little too sharp than a little too soft.
const float SHARPEN = -0.35;

void main() {
  vec4 mask = texture(uMask, vMaskAndPicture.xy) * 2.0 - 1.0;
  vec3 color = texture(uPicture, vMaskAndPicture.zw, SHARPEN).rgb;
  float inside = dot(mask.ra, vEdge.xy);
#ifdef TILED
  float alpha = 1.0;
#else
  float alpha = coverage(inside + vOverlap, uEdgeSharpness);
  if (alpha <= 0.0) discard;
#endif

  // What is drawn outside the outline belongs to a neighbour, whose edge faces the other way.
  mask.gb *= sign(inside);
  inside = abs(inside);

  float rim = saturate(1.0 - inside * vLook.z);
#ifdef BEVEL
  float slope = rim * rim;
  float light = dot(mask.gb, vLook.xy) * slope;
  color = color * (1.0 + 0.5 * min(light, 0.0)) + (0.2 + 0.3 * color) * max(light, 0.0);
#endif
  color *= 1.0 - vEdge.w * saturate(1.0 - inside * vEdge.z);
  color = mix(color, SELECTED, vLook.w * (0.24 + 0.76 * saturate(rim * 2.0)));

#ifdef RECEIVE_SHADOWS
  float thicknessesAbove = (texture(uShadowMap, vShadow).g - uOwnHeight.x) * uOwnHeight.y;
  color *= 1.0 - uShadowStrength * smoothstep(0.1, 1.1, thicknessesAbove);
#endif
  oColor = vec4(min(color, 1.0) * alpha, alpha);
}

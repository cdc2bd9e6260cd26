layout(location = 0) in vec4 aCorner;

uniform mat4 uToClip;
uniform vec4 uOuter;
uniform vec4 uInner;
uniform float uLevel;
uniform vec2 uRepeats;

out vec2 vTexture;

#ifdef RECEIVE_SHADOWS
uniform vec4 uShadowArea;
uniform vec3 uShadowSlope;
out vec2 vShadow;
#endif

void main() {
  vec4 rectangle = mix(uOuter, uInner, aCorner.z);
  vec3 point = vec3(mix(rectangle.xy, rectangle.zw, aCorner.xy), uLevel);
  gl_Position = uToClip * vec4(point, 1.0);
  vTexture = point.xy * uRepeats;
#ifdef RECEIVE_SHADOWS
  vShadow = shadowPoint(point, uShadowSlope, uShadowArea);
#endif
}

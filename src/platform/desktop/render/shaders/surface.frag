uniform sampler2D uTexture;
uniform vec3 uTint;

in vec2 vTexture;
out vec4 oColor;

#ifdef RECEIVE_SHADOWS
uniform sampler2D uShadowMap;
uniform float uShadowStrength;
in vec2 vShadow;
#endif

void main() {
  vec3 color = texture(uTexture, vTexture).rgb * uTint;
#ifdef RECEIVE_SHADOWS
  color *= 1.0 - uShadowStrength * texture(uShadowMap, vShadow).r;
#endif
  oColor = vec4(color, 1.0);
}

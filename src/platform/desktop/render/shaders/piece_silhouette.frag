uniform sampler2D uMask;
uniform vec2 uMaskRanges;
uniform vec2 uFade;
uniform vec4 uColor;

in vec2 vMask;
out vec4 oColor;

void main() {
  float outside = (1.0 - 2.0 * texture(uMask, vMask).a) * uMaskRanges.y;
  oColor = uColor * (1.0 - smoothstep(uFade.x, uFade.y, outside));
}

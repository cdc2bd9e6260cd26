// The lens's darkened corners, for a picture that is drawn without the lens's own pass: it is
// multiplied into what the framebuffer holds.

uniform float uDarkestCorner;

in vec2 vPoint;
out vec4 oColor;

void main() { oColor = vec4(vec3(vignette(vPoint * 2.0 - 1.0, uDarkestCorner)), 1.0); }

uniform sampler2D uSource;

in vec2 vPoint;
out vec4 oColor;

void main() { oColor = texture(uSource, vPoint); }

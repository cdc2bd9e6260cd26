uniform sampler2D uSource;
uniform vec2 uRadius;

in vec2 vPoint;
out vec4 oColor;

void main() {
  vec2 other = vec2(uRadius.x, -uRadius.y);
  oColor = 0.25 * (texture(uSource, vPoint + uRadius) + texture(uSource, vPoint - uRadius) +
                   texture(uSource, vPoint + other) + texture(uSource, vPoint - other));
}

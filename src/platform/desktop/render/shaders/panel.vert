layout(location = 0) in vec4 aCorner;

uniform mat4 uToClip;

out vec2 vPoint;

void main() {
  vPoint = aCorner.xy;
  gl_Position = uToClip * aCorner;
}

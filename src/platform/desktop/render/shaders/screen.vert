layout(location = 0) in vec4 aCorner;

out vec2 vPoint;

void main() {
  vPoint = aCorner.xy;
  gl_Position = vec4(aCorner.xy * 2.0 - 1.0, 0.0, 1.0);
}

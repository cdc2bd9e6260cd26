uniform float uEdgeSharpness;

in vec2 vHeightAndLight;
out vec4 oColor;

const vec3 CARDBOARD = vec3(0.80, 0.75, 0.67);

void main() {
  float height = vHeightAndLight.x;
  float alpha = coverage(height / fwidth(height) - 0.5, uEdgeSharpness);
  oColor = vec4(CARDBOARD * vHeightAndLight.y * mix(0.62, 1.0, height) * alpha, alpha);
}

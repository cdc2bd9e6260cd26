// Grey felt, to be dyed: a cloudy nap with short fibres lying every way.

in vec2 vPoint;
out vec4 oColor;

void main() {
  vec2 curled =
      vPoint + 0.012 * vec2(tilingNoise(vPoint, vec2(37.0)), tilingNoise(vPoint + 0.5, vec2(41.0)));
  vec2 diagonal = vec2(curled.x + curled.y, curled.x - curled.y);
  float fibres = tilingNoise(curled, vec2(380.0, 60.0)) + tilingNoise(curled, vec2(60.0, 380.0)) +
                 tilingNoise(diagonal, vec2(270.0, 40.0)) +
                 tilingNoise(diagonal, vec2(40.0, 270.0));
  float nap = tilingNoise(vPoint, vec2(19.0)) * 0.5 + tilingNoise(vPoint, vec2(53.0)) +
              tilingNoise(vPoint, vec2(131.0));
  oColor = vec4(vec3(0.85 + 0.085 * fibres + 0.04 * nap), 1.0);
}

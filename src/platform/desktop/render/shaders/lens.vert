layout(location = 0) in vec4 aCorner;

#ifdef PLANE_DEPTH
// Without depths: from this clip space's (x, y, 1) to the last frame's x, y and w of the mat's
// plane, which stands in for whatever was drawn. It is linear, so it is worked out at the corners
// alone and interpolated over the screen, exactly.
uniform mat3 uPlaneToPrevious;
out vec3 vPrevious;
#endif

out vec2 vPoint;

void main() {
  vPoint = aCorner.xy;
  vec2 clip = aCorner.xy * 2.0 - 1.0;
#ifdef PLANE_DEPTH
  vPrevious = uPlaneToPrevious * vec3(clip, 1.0);
#endif
  gl_Position = vec4(clip, 0.0, 1.0);
}

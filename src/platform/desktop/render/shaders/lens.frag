uniform sampler2D uSharp;
uniform sampler2D uBlurred;
uniform highp sampler2D uDepth;
// From a point of the view to where the picture holds it, when it was drawn from beside the camera.
uniform vec2 uPictureOffset;
uniform vec2 uToInverseDepth;
uniform float uFocusDistance;
// All within this much of the focus stays sharp: a depth, and a share of the focus distance.
uniform vec2 uSharpRange;
uniform float uDefocus;
uniform mat4 uToPreviousClip;
// The darkening of the corners.
uniform float uVignette;
// The share of a frame for which the shutter is open.
uniform float uShutter;

in vec2 vPoint;
#ifdef PLANE_DEPTH
// The last frame's x, y and w of the mat's plane, which stands in for whatever was drawn.
in vec3 vPrevious;
#endif
out vec4 oColor;

const float DEFOCUS_GAIN = 2.6;

const int MOTION_SAMPLES = 6;
// The longest smear, as a share of the screen.
const float LONGEST_SMEAR = 0.012;

void main() {
#ifdef PLANE_DEPTH
  vec3 clip = vec3(vPoint * 2.0 - 1.0, 0.0);
  vec4 before = vec4(vPrevious.xy, 0.0, vPrevious.z);
#else
  vec3 clip = vec3(vPoint, texture(uDepth, vPoint + uPictureOffset).r) * 2.0 - 1.0;
  vec4 before = uToPreviousClip * vec4(clip, 1.0);
#endif

#ifdef MOTION_BLUR
  vec2 smear = (before.xy / before.w - clip.xy) * 0.5 * uShutter;
  smear *= min(1.0, LONGEST_SMEAR / max(length(smear), 1e-6));
  vec3 color = vec3(0.0);
  for (int i = 0; i < MOTION_SAMPLES; ++i) {
    color += texture(uSharp, vPoint + uPictureOffset +
                                 smear * (float(i) / float(MOTION_SAMPLES - 1) - 0.5)).rgb;
  }
  color /= float(MOTION_SAMPLES);
#else
  vec3 color = texture(uSharp, vPoint + uPictureOffset).rgb;
#endif

#ifdef DEFOCUS
  float inverseDepth = clip.z * uToInverseDepth.x + uToInverseDepth.y;
  float miss =
      abs(1.0 / inverseDepth - uFocusDistance) - uSharpRange.x - uSharpRange.y * uFocusDistance;
  color = mix(color, texture(uBlurred, vPoint + uPictureOffset).rgb,
              saturate(miss * inverseDepth * DEFOCUS_GAIN * uDefocus));
#endif

  color *= vignette(clip.xy, uVignette);
  oColor = vec4(color, 1.0);
}

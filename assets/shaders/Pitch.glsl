// The pitch: its texture, mowing stripes across it every _StripeWidth metres of its length, light
// and shadow.
#include "LitSurface.glsl"
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _StripeColor;
uniform float _StripeWidth;
void main() {
    vec4 albedo = texture(_MainTex, v_Uv) * _Color;
    float stripe = mod(floor(v_World.z / max(_StripeWidth, 0.01)), 2.0);
    albedo.rgb *= mix(vec3(1.0), _StripeColor.rgb, stripe);
    o_Color = vec4(albedo.rgb * Lighting(v_Normal, Shadow(v_ShadowCoord)), 1.0);
}
#endif

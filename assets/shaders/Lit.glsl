// A textured, coloured surface under the scene's light and shadow.
#include "LitSurface.glsl"
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform vec4 _Color;
void main() {
    vec4 albedo = texture(_MainTex, v_Uv) * _Color;
    o_Color = vec4(albedo.rgb * Lighting(v_Normal, Shadow(v_ShadowCoord)), albedo.a);
}
#endif

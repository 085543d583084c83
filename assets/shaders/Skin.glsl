// Skin: the texture tinted by the player's tone, with an optional overlay (hair, marks).
#include "LitSurface.glsl"
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D _OverlayTex;
uniform vec4 _SkinTone;
uniform float _OverlayStrength;
void main() {
    vec3 albedo = texture(_MainTex, v_Uv).rgb * _SkinTone.rgb;
    vec4 overlay = texture(_OverlayTex, v_Uv);
    albedo = mix(albedo, overlay.rgb, overlay.a * _OverlayStrength);
    o_Color = vec4(albedo * Lighting(v_Normal, Shadow(v_ShadowCoord)), 1.0);
}
#endif

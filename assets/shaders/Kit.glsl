// Kits. Colourised: the texture is a mask, red and green channels painted with the two kit
// colours (blue stays white trim). Plain: the texture as it is. A number overlay lies on top.
#include "LitSurface.glsl"
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D _OverlayTex;
uniform vec4 _ColorSwapR;
uniform vec4 _ColorSwapG;
uniform float _Colourised;
uniform float _HasOverlay;
void main() {
    vec4 t = texture(_MainTex, v_Uv);
    vec3 painted = t.r * _ColorSwapR.rgb + t.g * _ColorSwapG.rgb + t.b * vec3(1.0);
    vec3 albedo = mix(t.rgb, painted, _Colourised);
    vec4 overlay = texture(_OverlayTex, v_Uv);
    albedo = mix(albedo, overlay.rgb, overlay.a * _HasOverlay);
    o_Color = vec4(albedo * Lighting(v_Normal, Shadow(v_ShadowCoord)), 1.0);
}
#endif

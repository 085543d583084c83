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
// The number sits in _NumberRect of the kit's texture space (x, y, width, height), read top
// down, and _OverlayTex_ST picks its tile of the number atlas.
uniform vec4 _OverlayTex_ST;
uniform vec4 _NumberRect;
void main() {
    vec4 t = texture(_MainTex, v_Uv);
    vec3 painted = t.r * _ColorSwapR.rgb + t.g * _ColorSwapG.rgb + t.b * vec3(1.0);
    vec3 albedo = mix(t.rgb, painted, _Colourised);
    vec2 size = max(_NumberRect.zw, vec2(1e-6));
    vec2 local = vec2(v_Uv.x - _NumberRect.x, _NumberRect.y + _NumberRect.w - v_Uv.y) / size;
    float inside = step(0.0, local.x) * step(local.x, 1.0) * step(0.0, local.y) * step(local.y, 1.0);
    vec4 overlay = texture(_OverlayTex, local * _OverlayTex_ST.xy + _OverlayTex_ST.zw);
    albedo = mix(albedo, overlay.rgb, overlay.a * _HasOverlay * inside);
    o_Color = vec4(albedo * Lighting(v_Normal, Shadow(v_ShadowCoord)), 1.0);
}
#endif

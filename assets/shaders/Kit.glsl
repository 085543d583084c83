// Kits. Colourised: the texture is a mask, red and green channels painted with the two kit
// colours (blue stays white trim). Plain: the texture as it is. A number overlay lies on top.
#ifdef VERTEX
uniform vec4 _MainTex_ST;
out vec2 v_Uv;
out vec3 v_Normal;
out vec4 v_ShadowCoord;
void main() {
    mat4 m = ObjectToWorld();
    vec4 world = m * vec4(a_Position, 1.0);
    v_Uv = a_Uv * _MainTex_ST.xy + _MainTex_ST.zw;
    v_Normal = WorldNormal(m);
    v_ShadowCoord = u_ShadowMatrix * world;
    gl_Position = u_ViewProjection * world;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D _OverlayTex;
uniform vec4 _ColorSwapR;
uniform vec4 _ColorSwapG;
uniform float _Colourised;
uniform float _HasOverlay;
in vec2 v_Uv;
in vec3 v_Normal;
in vec4 v_ShadowCoord;
void main() {
    vec4 t = texture(_MainTex, v_Uv);
    vec3 painted = t.r * _ColorSwapR.rgb + t.g * _ColorSwapG.rgb + t.b * vec3(1.0);
    vec3 albedo = mix(t.rgb, painted, _Colourised);
    vec4 overlay = texture(_OverlayTex, v_Uv);
    albedo = mix(albedo, overlay.rgb, overlay.a * _HasOverlay);
    o_Color = vec4(albedo * Lighting(v_Normal, Shadow(v_ShadowCoord)), 1.0);
}
#endif

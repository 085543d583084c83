// Skin: the texture tinted by the player's tone, with an optional overlay (hair, marks).
#ifdef VERTEX
out vec2 v_Uv;
out vec3 v_Normal;
out vec4 v_ShadowCoord;
void main() {
    mat4 m = ObjectToWorld();
    vec4 world = m * vec4(a_Position, 1.0);
    v_Uv = a_Uv;
    v_Normal = WorldNormal(m);
    v_ShadowCoord = u_ShadowMatrix * world;
    gl_Position = u_ViewProjection * world;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D _OverlayTex;
uniform vec4 _SkinTone;
uniform float _OverlayStrength;
in vec2 v_Uv;
in vec3 v_Normal;
in vec4 v_ShadowCoord;
void main() {
    vec3 albedo = texture(_MainTex, v_Uv).rgb * _SkinTone.rgb;
    vec4 overlay = texture(_OverlayTex, v_Uv);
    albedo = mix(albedo, overlay.rgb, overlay.a * _OverlayStrength);
    o_Color = vec4(albedo * Lighting(v_Normal, Shadow(v_ShadowCoord)), 1.0);
}
#endif

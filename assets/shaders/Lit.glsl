// A textured, coloured surface under the scene's light and shadow.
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
uniform vec4 _Color;
in vec2 v_Uv;
in vec3 v_Normal;
in vec4 v_ShadowCoord;
void main() {
    vec4 albedo = texture(_MainTex, v_Uv) * _Color;
    o_Color = vec4(albedo.rgb * Lighting(v_Normal, Shadow(v_ShadowCoord)), albedo.a);
}
#endif
